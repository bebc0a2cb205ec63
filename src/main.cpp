#include "platform/AudioOutFactory.h"
#include "platform/StandardStreams.h"
#include "platform/TerminalConsole.h"
#include "platform/TranscriptFile.h"
#include "platform/WriteAll.h"
#include "shell/CommandLine.h"
#include "shell/Program.h"
#include "sound/Speaker.h"

#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Output the program could not write: the reason, and the status that says so.
int toldWriteError(const std::error_code& error) {
    std::cerr << "pewscramble: write error on standard output: " << error.message() << "\n";
    return pewscramble::exitWriteError;
}

} // namespace

int main(int argc, char** argv) {
    // A closed standard stream stays closed to the game: no file opened
    // later takes its place.
    pewscramble::holdClosedStandardStreams();
    // --help, --version and wrong arguments are answered before the terminal is touched.
    const auto answer = pewscramble::handleCommandLine(argc, argv, PEWSCRAMBLE_VERSION, std::cerr);
    if (answer.exitStatus) {
        if (const std::optional<int> error = pewscramble::writeAll(STDOUT_FILENO, answer.reply)) {
            return toldWriteError(std::error_code(*error, std::generic_category()));
        }
        return *answer.exitStatus;
    }
    std::string reason;
    std::optional<pewscramble::TranscriptFile> transcript =
        answer.play.transcript ? pewscramble::TranscriptFile::open(*answer.play.transcript,
                                                                   PEWSCRAMBLE_VERSION, reason)
                               : std::nullopt;
    if (answer.play.transcript && !transcript) {
        std::cerr << "pewscramble: " << reason << "\n";
        return pewscramble::exitUsage;
    }
    try {
        pewscramble::sound::Speaker sound(pewscramble::openAudioOut());
        pewscramble::TerminalConsole console(sound, STDIN_FILENO, STDOUT_FILENO,
                                             {.capitals = answer.play.capitals,
                                              .plain = answer.play.plain,
                                              .captions = answer.play.captions,
                                              .transcript = transcript ? &*transcript : nullptr});
        pewscramble::playProgram(console, pewscramble::TimeLimit{answer.play.timeLimitMinutes});
    } catch (const pewscramble::OutputWriteError& error) {
        return toldWriteError(error.code()); // the console has given the terminal back by now
    }
    return pewscramble::exitSuccess;
}
