#include "platform/AudioOutFactory.h"
#include "platform/TerminalConsole.h"
#include "shell/CommandLine.h"
#include "shell/Program.h"
#include "sound/Speaker.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // --help, --version and wrong arguments are answered before the terminal is touched.
    const auto answer =
        pewscramble::handleCommandLine(argc, argv, PEWSCRAMBLE_VERSION, std::cout, std::cerr);
    if (answer.exitStatus) {
        return *answer.exitStatus;
    }
    pewscramble::sound::Speaker sound(pewscramble::openAudioOut());
    pewscramble::TerminalConsole console(sound, STDIN_FILENO, STDOUT_FILENO, answer.play.capitals);
    pewscramble::playProgram(console);
    return pewscramble::exitSuccess;
}
