#pragma once

#include "support/ScriptConsole.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

// The game fuzzer's input: a play script as bytes.
//   bytes 0-1  start clock: the big-endian 16-bit value in two-second steps,
//              taken modulo a day (fewer than two bytes: ten o'clock)
//   then events, at most maxEvents of them:
//     'L' text '\n'   a command line: any bytes up to the newline (at most
//                     maxLineBytes; a longer one is cut there)
//     'K' b           the key b (letters that are opcodes need this)
//     'X' b           a key without a character: a zero byte, then b
//     '1' '2' '3'     F1, F2, F3
//     'T' b           the clock moves on by b seconds
//     '\n'            nothing (lets a script be written one event a line)
//     any other b     the key b
namespace pewscramble::fuzz {

constexpr std::size_t maxEvents = 512;
constexpr std::size_t maxLineBytes = 300;

// Puts the script the bytes hold on the console, its start clock included;
// returns the number of events.
std::size_t readScript(std::span<const std::uint8_t> bytes, test::ScriptConsole& console);

// The bytes that readScript turns into this start clock and these events;
// nothing when they cannot be written so (a start that is not a whole even
// number of seconds within the day, a clock step that is not whole seconds,
// a line with a line end or longer than maxLineBytes, a key of more than one
// character that is not a zero byte and a code, too many events).
std::optional<std::string> writeScript(double startSeconds,
                                       const std::deque<test::ScriptConsole::Event>& events);

} // namespace pewscramble::fuzz
