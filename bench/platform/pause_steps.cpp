// Measures pauses on a terminal: how long a pause of one unit lasts at the
// pause lengths 200 and 1300 against its 2 ms a step, what share of one core
// it uses and how often the waiting thread wakes during it. The console works on a
// pseudo-terminal of its own, so the pause watches its input the way it does
// in play.
#include "platform/TerminalConsole.h"
#include "sound/SoundPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

class Silent : public pewscramble::SoundPlayer {
  public:
    void playTune(std::string_view) override {}
    void tone(int, float) override {}
};

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {
        if (fd_ < 0) {
            throw std::runtime_error("cannot open a pseudo-terminal");
        }
    }
    ~Descriptor() { close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_;
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times this thread gave up the processor to wait so far: each is a wake-up
// when the wait ends.
long wakeUps() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main() {
    Descriptor master(posix_openpt(O_RDWR | O_NOCTTY));
    if (grantpt(master.get()) != 0 || unlockpt(master.get()) != 0) {
        std::fprintf(stderr, "cannot open a pseudo-terminal\n");
        return 1;
    }
    Descriptor slave(open(ptsname(master.get()), O_RDWR | O_NOCTTY));
    Silent sound;
    pewscramble::TerminalConsole console(sound, slave.get(), slave.get());

    constexpr int runs = 7;
    constexpr double stepSeconds = 0.002;
    for (int pauseLength : {200, 1300}) {
        std::vector<double> lengths;
        std::vector<double> shares;
        std::vector<double> wakes;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = cpuSeconds();
            const long wakesStart = wakeUps();
            console.pause(pauseLength);
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            lengths.push_back(wall);
            shares.push_back((cpuSeconds() - cpuStart) / wall);
            wakes.push_back(static_cast<double>(wakeUps() - wakesStart));
            // A gap between pauses, as the game prints between them.
            usleep(50'000);
        }
        const double nominal = pauseLength * stepSeconds;
        std::printf("pause(1) at length %4d: median %.4f s against %.1f s (%+.2f%%), "
                    "median CPU %.2f%% of one core, wake-ups a pause median %.0f (largest %.0f), "
                    "over %d runs\n",
                    pauseLength, median(lengths), nominal,
                    (median(lengths) - nominal) / nominal * 100.0, median(shares) * 100.0,
                    median(wakes), *std::max_element(wakes.begin(), wakes.end()), runs);
    }
    return 0;
}
