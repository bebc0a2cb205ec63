/*
 * Loops over write until every byte is taken, cutting off what each call accepted.
 */
#include "platform/WriteAll.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace pewscramble {

std::optional<int> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, -1);
        } else {
            // A return of 0 sets no errno, and trying again could loop forever, so EIO ends it.
            return n < 0 ? errno : EIO;
        }
    }
    return std::nullopt;
}

} // namespace pewscramble
