#include "console/SoundPlayer.h"
#include "platform/TerminalConsole.h"
#include "shell/CommandLine.h"
#include "shell/Game.h"

#include <iostream>
#include <string_view>

namespace {

// Until the speaker is wired in: tunes and tones take no time and make no sound.
class SilentSound : public pewscramble::SoundPlayer {
  public:
    void playTune(std::string_view) override {}
    void tone(int, float) override {}
};

} // namespace

int main(int argc, char** argv) {
    // --help, --version and wrong arguments are answered before the terminal is touched.
    if (const auto status =
            pewscramble::handleCommandLine(argc, argv, PEWSCRAMBLE_VERSION, std::cout, std::cerr)) {
        return *status;
    }
    SilentSound sound;
    pewscramble::TerminalConsole console(sound);
    pewscramble::Game(console).run();
    return pewscramble::exitSuccess;
}
