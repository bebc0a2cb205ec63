#include "game/TimeLimit.h"
#include "shell/Program.h"
#include "sound/Speaker.h"
#include "web/WebAudioOut.h"
#include "web/WebConsole.h"

#include <memory>
#include <string_view>

namespace {

// The page hands the player's time limit over as the terminal edition's
// option, "--minutes N"; without it, or with a value out of range, a game
// lasts as long as usual.
pewscramble::TimeLimit chosenTimeLimit(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--minutes") {
            return pewscramble::parseTimeLimit(argv[i + 1]).value_or(pewscramble::TimeLimit{});
        }
    }
    return {};
}

} // namespace

// The browser edition: the whole program on the page's terminal. It has no
// command line; the page offers what the terminal's options would.
int main(int argc, char** argv) {
    pewscramble::sound::Speaker sound(std::make_unique<pewscramble::web::WebAudioOut>());
    pewscramble::web::WebConsole console(sound);
    pewscramble::playProgram(console, chosenTimeLimit(argc, argv));
    return 0;
}
