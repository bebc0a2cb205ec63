// A whole game on the scripted console, played from bytes.
//
// The bytes are a play script (GameScriptBytes.h gives the format).
//
// The console is lenient: a key where a line is read is a one-key line, a
// line where a key is polled gives its first character. When the script runs
// out, input has ended and the game says goodbye.
//
// Set PEWSCRAMBLE_FUZZ_TRANSCRIPT=FILE to have what the game showed written
// to FILE when running the target on single files.

#include "GameScriptBytes.h"
#include "pacing/Pause.h"
#include "shell/Program.h"
#include "support/ScriptConsole.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace {

using pewscramble::Entry;
using pewscramble::Game;
using pewscramble::GameState;
using pewscramble::WorldTables;
using pewscramble::test::ScriptConsole;

// Every entry point but the description chain reads input or ends the game,
// so a few dozen steps per event is far more than any script needs.
constexpr std::size_t stepsPerEvent = 32;

[[noreturn]] void fail(const char* what, const ScriptConsole& console) {
    std::fprintf(stderr, "invariant broken: %s\n--- transcript ---\n%s\n", what,
                 console.transcript().c_str());
    std::abort();
}

// The state a game keeps consistent whatever is typed.
void checkState(Game& game, const ScriptConsole& console) {
    const GameState& s = game.state();
    const WorldTables& world = game.world();
    if (s.posCol < 0 || s.posCol > 7 || s.posRow < 0 || s.posRow > 4) {
        fail("position off the grid", console);
    }
    if (s.pauseLength != pewscramble::shortPause && s.pauseLength != pewscramble::longPause) {
        fail("the pause length is neither F2 setting", console);
    }

    std::set<std::string> carried;
    for (const std::string& slot : s.inventory) {
        if (slot == "*") {
            continue;
        }
        if (!carried.insert(slot).second) {
            fail("two slots hold the same thing", console);
        }
        bool known = false;
        for (const auto& object : world.objects) {
            if (object.objNoun == slot) {
                known = true;
                if (object.objCol != -1 || object.objRow != -1) {
                    fail("a carried thing also lies on a square", console);
                }
            }
        }
        if (!known) {
            fail("a slot holds no object's noun", console);
        }
    }
    for (const auto& object : world.objects) {
        if ((object.objCol == -1) != (object.objRow == -1)) {
            fail("an object is half carried", console);
        }
        if (object.objCol == -1 && carried.count(object.objNoun) == 0) {
            fail("an object is carried by no slot", console);
        }
    }
    if (s.bibleCarried != (carried.count("BIBLE") == 1)) {
        fail("bibleCarried does not match the slots", console);
    }
    if (s.bandaidCarried != (carried.count("BANDAID") == 1)) {
        fail("bandaidCarried does not match the slots", console);
    }
    if (s.wireAttached && carried.count("WIRE") == 1) {
        fail("the wire is both on the button and carried", console);
    }
}

// Entries reached with a game in progress or just lost; the reload and the
// initialisation in between reset the world before the flags.
bool settled(Entry at) {
    switch (at) {
    case Entry::describeRoom:
    case Entry::describeRoomTitle:
    case Entry::describeRoomContents:
    case Entry::promptForCommand:
    case Entry::playAgain:
        return true;
    default:
        return false;
    }
}

// Rows the console laid out never exceed the 80 columns.
void checkScreen(const ScriptConsole& console) {
    for (const std::string& row : console.log()) {
        const bool sound = row.rfind("[TUNE ", 0) == 0 || row.rfind("[TONE ", 0) == 0;
        if (!sound && row.size() > 80) {
            fail("a row wider than 80 columns", console);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptConsole console;
    console.lenient(true);
    const std::size_t events = pewscramble::fuzz::readScript(std::span(data, size), console);

    Game game(console);
    const std::size_t stepCap = (events + 8) * stepsPerEvent;
    bool started = false;
    std::size_t steps = 0;
    Entry at = Entry::programStart;
    while (at != Entry::end) {
        if (++steps > stepCap) {
            fail("the game ran past its step cap", console);
        }
        at = step(game, at);
        started = started || at == Entry::describeRoom;
        if (started && settled(at)) {
            checkState(game, console);
        }
    }
    if (!console.ended()) {
        fail("the game stopped without ending the program", console);
    }
    checkScreen(console);

    static const char* const transcript = std::getenv("PEWSCRAMBLE_FUZZ_TRANSCRIPT");
    if (transcript != nullptr) {
        // Written afresh by each run: libFuzzer may run one input more than once.
        std::ofstream(transcript, std::ios::binary | std::ios::trunc) << console.transcript();
    }
    return 0;
}
