#include "shell/Program.h"
#include "sound/Speaker.h"
#include "web/WebAudioOut.h"
#include "web/WebConsole.h"

#include <memory>

// The browser edition: the whole program on the page's terminal. It has no
// command line; the page offers what the terminal's options would.
int main() {
    pewscramble::sound::Speaker sound(std::make_unique<pewscramble::web::WebAudioOut>());
    pewscramble::web::WebConsole console(sound);
    pewscramble::playProgram(console);
    return 0;
}
