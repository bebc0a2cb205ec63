#pragma once

#include <cstddef>
#include <cstdint>

// The functions the page gives the game (imports.js hands each to the page's
// host object in web/page/app.js). Two of them wait: the game's stack is
// unwound while the browser runs, and rewound when the page calls back
// (ASYNCIFY; both are listed in cmake/Web.cmake).
extern "C" {

// Writes bytes to the terminal.
void pewscramble_write(const char* bytes, std::size_t length);

// Clears the screen and homes the cursor; the rows shown so far stay in the
// page's transcript.
void pewscramble_clear();

// What the game reads while it waits for input, as pewscramble_read says.
enum PewscrambleReading {
    pewscramble_reading_none = 0, // nothing: a pause or a sound, keys typed are kept
    pewscramble_reading_key = 1,  // one key, an answer at once
    pewscramble_reading_line = 2, // a line, ended by Enter
};

// Takes up to capacity bytes typed and not yet read, waiting up to timeoutMs
// (negative: no limit) for the first, while the game reads `reading` (a
// PewscrambleReading); the count taken, 0 when none came in time. Waits.
int pewscramble_read(char* buffer, int capacity, int timeoutMs, int reading);

// Nonzero while the page's switch that turns typed letters into capitals is on.
int pewscramble_capitals();

// Hundredths of a second since local midnight, by the browser's clock.
int pewscramble_clock_hundredths();

// Plays 16-bit mono samples at sampleRateHz and returns once they have sounded, or,
// when the page cannot play sound, once their length has passed. Waits.
void pewscramble_play_samples(const std::int16_t* samples, std::size_t count, int sampleRateHz);

// The game reads a line: its row begins with `prompt` (length bytes), and
// what follows on that row is the player's typing, echoed; until
// pewscramble_line_read.
void pewscramble_line_begins(const char* prompt, std::size_t length);
void pewscramble_line_read();

// The game has installed the handler of F-key `key` (1 to 3), applied = 0,
// or has just run it for the applied-th time.
void pewscramble_function_key(int key, int applied);

// A tune's caption (length bytes) goes up beside the screen, in place of
// any caption up; and it comes down.
void pewscramble_caption_shown(const char* caption, std::size_t length);
void pewscramble_caption_removed();

// The program has ended.
void pewscramble_end();
}
