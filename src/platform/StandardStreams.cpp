/*
 * Probes descriptors 0 to 2 and fills those found closed; if /dev/null cannot be opened, that
 * number stays closed and no error is reported.
 */
#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace pewscramble {

void holdClosedStandardStreams() {
    // Ascending order matters: with 0 and 2 closed, filling 0 first lets the later open return 2
    // itself, without dup2.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) == -1) {
            // The lowest free number is this one.
            const int held = open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
    }
}

} // namespace pewscramble
