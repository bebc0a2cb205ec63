#include "platform/AudioOutFactory.h"
#include "platform/TerminalConsole.h"
#include "shell/CommandLine.h"
#include "shell/Program.h"
#include "sound/Speaker.h"

#include <iostream>

int main(int argc, char** argv) {
    // --help, --version and wrong arguments are answered before the terminal is touched.
    if (const auto status =
            pewscramble::handleCommandLine(argc, argv, PEWSCRAMBLE_VERSION, std::cout, std::cerr)) {
        return *status;
    }
    pewscramble::sound::Speaker sound(pewscramble::openAudioOut());
    pewscramble::TerminalConsole console(sound);
    pewscramble::playProgram(console);
    return pewscramble::exitSuccess;
}
