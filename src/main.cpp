#include "console/SoundPlayer.h"
#include "platform/TerminalConsole.h"
#include "shell/Game.h"

#include <string_view>

namespace {

// Until the speaker is wired in: tunes and tones take no time and make no sound.
class SilentSound : public pewscramble::SoundPlayer {
  public:
    void playTune(std::string_view) override {}
    void tone(int, float) override {}
};

} // namespace

int main() {
    // Command-line options (--help, --version) are handled here, before the
    // terminal is touched.

    SilentSound sound;
    pewscramble::TerminalConsole console(sound);
    pewscramble::Game(console).run();
    return 0;
}
