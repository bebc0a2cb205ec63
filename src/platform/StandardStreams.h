#pragma once

namespace pewscramble {

// Puts /dev/null, opened for reading only, on standard input, output or
// error where the program was started with one of them closed: no file the
// program opens later takes that number, and a write to a closed output
// still fails (EBADF), so it is told as a write error.
void holdClosedStandardStreams();

} // namespace pewscramble
