// Writes the game fuzzer's seeds into a folder, from the plays the tests
// hold: one for each play script named on the command line (called after
// it, without ".script") and "winning_game", the walkthrough's winning game.
// Fails, naming it, when a script cannot be read or written as fuzz input.
//   make_game_seeds FOLDER SCRIPT...

#include "GameScriptBytes.h"
#include "support/ScriptConsole.h"
#include "support/ScriptFile.h"
#include "support/Walkthrough.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using pewscramble::test::ScriptConsole;

bool writeSeed(const fs::path& file, const ScriptConsole& console) {
    const auto bytes = pewscramble::fuzz::writeScript(console.now(), console.events());
    if (!bytes) {
        std::fprintf(stderr, "make_game_seeds: %s cannot be written as fuzz input\n",
                     file.filename().c_str());
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out << *bytes;
    if (!out.flush()) {
        std::fprintf(stderr, "make_game_seeds: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_game_seeds FOLDER SCRIPT...\n");
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const fs::path script = argv[i];
        ScriptConsole console;
        try {
            pewscramble::test::loadScript(script, console);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "make_game_seeds: %s\n", error.what());
            ok = false;
            continue;
        }
        ok = writeSeed(folder / script.stem(), console) && ok;
    }

    // The space bar, no instructions, then the moves.
    ScriptConsole winning;
    winning.key(" ").key("N");
    for (const auto& move : pewscramble::test::winningGame()) {
        winning.line(move.command);
    }
    ok = writeSeed(folder / "winning_game", winning) && ok;
    return ok ? 0 : 1;
}
