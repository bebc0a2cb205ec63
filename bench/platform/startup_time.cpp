// Start-up time on a terminal: from the fork that runs a program on a fresh
// pseudo-terminal (its controlling terminal) until the last line of the
// opening notice has come out of it. The game is measured against cat
// writing the same lines, so the figure is a ratio that holds on a slow or
// busy machine too.
//   startup_time GAME NOTICE-FILE [RUNS]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One run: seconds until `last` (followed by a line end) was read, or
// nothing if it did not come within ten seconds.
std::optional<double> timeUntil(const std::vector<const char*>& argv, const std::string& last) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        return std::nullopt;
    }
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    ioctl(master, TIOCSWINSZ, &size);
    const char* slaveName = ptsname(master);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        const int slave = open(slaveName, O_RDWR); // becomes the controlling terminal
        dup2(slave, 0);
        dup2(slave, 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(master);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    std::string seen;
    const std::string wanted = last + "\r\n";
    std::optional<double> seconds;
    const auto deadline = start + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(wanted) != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    close(master);
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME NOTICE-FILE [RUNS]\n", argv[0]);
        return 2;
    }
    const char* game = argv[1];
    const char* notice = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;

    std::ifstream in(notice);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    if (lines.empty()) {
        std::fprintf(stderr, "no lines in %s\n", notice);
        return 1;
    }
    const std::string last = lines.back();

    std::vector<double> gameTimes;
    std::vector<double> catTimes;
    for (int i = 0; i < runs; ++i) { // interleaved, so both see the same load
        const auto g = timeUntil({game, nullptr}, last);
        const auto c = timeUntil({"/bin/cat", notice, nullptr}, last);
        if (!g || !c) {
            std::fprintf(stderr, "a run did not show the notice's last line within 10 s\n");
            return 1;
        }
        gameTimes.push_back(*g);
        catTimes.push_back(*c);
    }
    const double gameMedian = median(gameTimes);
    const double catMedian = median(catTimes);
    std::printf("start-up until the %zu-line opening notice is written, on a pseudo-terminal, "
                "median of %d runs:\n",
                lines.size(), runs);
    std::printf("  game %.2f ms, cat of the same lines %.2f ms: ratio %.1f\n", gameMedian * 1e3,
                catMedian * 1e3, gameMedian / catMedian);
    return 0;
}
