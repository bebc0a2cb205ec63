// Prints the keys a play script types, in order, as the browser tests type
// them into the page: each key, and each line followed by Enter ("\r").
// Clock steps and the clock's start type nothing; a function key cannot be
// typed, and fails the tool, naming the script.
#include "support/ScriptConsole.h"
#include "support/ScriptFile.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pewscramble_script_keys <play script>\n";
        return 2;
    }
    pewscramble::test::ScriptConsole console;
    try {
        pewscramble::test::loadScript(argv[1], console);
    } catch (const std::exception& error) {
        std::cerr << "pewscramble_script_keys: " << error.what() << '\n';
        return 1;
    }
    using Kind = pewscramble::test::ScriptConsole::Event::Kind;
    std::string typed;
    for (const auto& event : console.events()) {
        if (event.kind == Kind::key) {
            typed += event.text;
        } else if (event.kind == Kind::line) {
            typed += event.text + '\r';
        } else if (event.kind == Kind::functionKey) {
            std::cerr << "pewscramble_script_keys: " << argv[1] << " presses F" << event.number
                      << ", which cannot be typed\n";
            return 1;
        }
    }
    std::cout << typed;
    return std::cout.flush() ? 0 : 1;
}
