// Sound figures: for every tune of the catalogue its length by the music
// macro language, the wall time of playing it through the real output, their
// ratio and the CPU share while it plays; then the largest pitch error of any
// catalogue note in rendered samples; then, with SDL's disk driver, how long
// a tune takes to start sounding. Medians over --reps runs.
#include "Median.h"
#include "pacing/Tunes.h"
#include "platform/AudioOutFactory.h"
#include "sound/Mml.h"
#include "sound/SignalMeasure.h"
#include "sound/Speaker.h"
#include "sound/SquareSynth.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <thread>
#include <vector>

#if defined(PEWSCRAMBLE_WITH_SDL)
#include "platform/SdlAudioOut.h"
#endif

namespace {

using namespace pewscramble;
using namespace pewscramble::sound;

struct Entry {
    std::string name;
    std::vector<std::string_view> phrases; // one playTune call each
    bool collapse = false;                 // ten falling tones first
};

std::vector<Entry> catalogue() {
    namespace t = tunes;
    std::vector<Entry> all = {
        {"bleedTune", {t::bleedTune.phrases[0]}},
        {"bedTune", {t::bedTune.phrases[0]}},
        {"garageFireTune", {t::garageFireTune.phrases[0]}},
        {"sitTune", {t::sitTune.phrases[0]}},
        {"jellyTune", {t::jellyTune.phrases.begin(), t::jellyTune.phrases.end()}},
        {"bibleTune", {t::bibleTune.phrases[0]}},
        {"collapseSound", {t::lowNote}, true},
        {"monsterTune", {t::monsterTune.phrases[0]}},
        {"timeOutTune", {t::timeOutTune.phrases[0]}},
        {"winTune", {t::winTune.phrases.begin(), t::winTune.phrases.end()}},
    };
    return all;
}

constexpr int collapseTones = 10;
#if defined(PEWSCRAMBLE_WITH_SDL)
constexpr auto restWait = SdlAudioOut::restAfter + std::chrono::seconds(1);
#endif

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& tv) {
        return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Length by the macro language, with the state carried from entry to entry
// in catalogue order (as one speaker plays them).
double languageSeconds(const Entry& e, PlayerState& state) {
    double sum = e.collapse ? collapseTones / Speaker::ticksPerSecond : 0.0;
    for (std::string_view phrase : e.phrases) {
        const MmlResult r = parseMml(phrase, state);
        if (!r.ok()) {
            std::fprintf(stderr, "invalid tune %s: %s\n", e.name.c_str(),
                         r.error().message.c_str());
            std::exit(1);
        }
        state = r.phrase().state;
        sum += totalSeconds(r.phrase().notes);
    }
    return sum;
}

void play(Speaker& speaker, const Entry& e) {
    if (e.collapse) {
        for (int f = 370; f >= 37; f -= 37) {
            speaker.tone(f, 1.0F);
        }
    }
    for (std::string_view phrase : e.phrases) {
        speaker.playTune(phrase);
    }
}

std::size_t calls(const Entry& e) {
    return e.phrases.size() + (e.collapse ? collapseTones : 0);
}

// Whole-Hz table: octave 6 rounded, each octave below halved and rounded.
double tableHz(double exactHz) {
    // Find octave and semitone of exactHz relative to C of octave 6.
    const double steps = std::round(12.0 * std::log2(exactHz / 4186.0));
    const int octaveDown = static_cast<int>(std::ceil(-steps / 12.0));
    const int semitone = static_cast<int>(steps) + 12 * octaveDown;
    double hz = std::round(noteFrequencyHz(6, semitone));
    for (int i = 0; i < octaveDown; ++i) {
        hz = std::round(hz / 2.0);
    }
    return hz;
}

struct PitchFigures {
    double worstExactCents = 0;
    double worstTableCents = 0;
    int notes = 0;
};

PitchFigures pitchErrors() {
    PitchFigures f;
    PlayerState state;
    const SquareSynth synth;
    constexpr double edge = 0.005; // skip the fades
    for (const Entry& e : catalogue()) {
        for (std::string_view phrase : e.phrases) {
            const MmlResult r = parseMml(phrase, state);
            state = r.phrase().state;
            for (const Note& n : r.phrase().notes) {
                if (n.frequencyHz <= 0) {
                    continue;
                }
                const std::vector<Note> one = {{n.frequencyHz, n.soundSeconds, 0.0}};
                const auto samples = synth.render(one);
                const auto from = static_cast<std::size_t>(edge * sampleRateHz);
                const auto middle = std::span(samples).subspan(from, samples.size() - 2 * from);
                const auto hz = measure::zeroCrossingHz(middle, sampleRateHz);
                if (!hz) {
                    continue;
                }
                ++f.notes;
                f.worstExactCents =
                    std::max(f.worstExactCents, std::abs(measure::cents(*hz, n.frequencyHz)));
                f.worstTableCents = std::max(f.worstTableCents,
                                             std::abs(measure::cents(*hz, tableHz(n.frequencyHz))));
            }
        }
    }
    // The falling tones of collapseSound.
    for (int hz = 370; hz >= 37; hz -= 37) {
        const std::vector<Note> one = {
            {static_cast<double>(hz), 1.0 / Speaker::ticksPerSecond, 0.0}};
        const auto samples = synth.render(one);
        const auto from = static_cast<std::size_t>(edge * sampleRateHz);
        const auto measured = measure::zeroCrossingHz(
            std::span(samples).subspan(from, samples.size() - 2 * from), sampleRateHz);
        if (measured) {
            ++f.notes;
            f.worstExactCents =
                std::max(f.worstExactCents, std::abs(measure::cents(*measured, hz)));
            f.worstTableCents =
                std::max(f.worstTableCents, std::abs(measure::cents(*measured, hz)));
        }
    }
    return f;
}

#if defined(PEWSCRAMBLE_WITH_SDL)
// The time from the call of play to the first of its samples in the disk
// driver's capture file: a watcher reads what the driver appends (silence
// while the device waits paused) until a sample is loud. The driver writes
// at the pace of a real device but through a stdio buffer, so the samples
// come in bursts: a sample counts as sounded as many samples before the
// moment it was seen as the file then held behind it. A device opened anew
// starts the file again.
std::optional<double> startDelaySeconds(sound::AudioOut& out, const std::string& capture) {
    const std::vector<Note> probe = {{880.0, 0.1, 0.0}};
    const auto samples = SquareSynth().render(probe);
    constexpr int loud = 1000;
    std::atomic<bool> heard = false;
    std::chrono::steady_clock::time_point heardAt;
    std::ifstream file(capture, std::ios::binary);
    file.seekg(0, std::ios::end);
    std::streamoff offset = file.tellg();
    const auto start = std::chrono::steady_clock::now();
    std::thread watcher([&] {
        const auto giveUp = start + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < giveUp) {
            std::ifstream in(capture, std::ios::binary);
            in.seekg(0, std::ios::end);
            const std::streamoff size = in.tellg();
            if (size < offset) {
                offset = 0; // opened anew
            }
            in.seekg(offset);
            const auto seenAt = std::chrono::steady_clock::now();
            std::int16_t sample = 0;
            while (offset + 2 <= size && in.read(reinterpret_cast<char*>(&sample), 2)) {
                offset += 2;
                if (sample > loud || sample < -loud) {
                    const double behind = static_cast<double>(size - offset) / 2.0 / sampleRateHz;
                    heardAt = seenAt - std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::duration<double>(behind));
                    heard = true;
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    out.play(samples);
    watcher.join();
    if (!heard) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(heardAt - start).count();
}

// Start delays right after another sound, and after the output has rested.
void startDelays(sound::AudioOut& out, const std::string& capture, int reps) {
    const std::vector<Note> before = {{0.0, 0.0, 0.05}}; // a rest: only the probe is loud
    const auto warmUp = SquareSynth().render(before);
    std::vector<double> warm;
    std::vector<double> rested;
    for (int rep = 0; rep < reps; ++rep) {
        out.play(warmUp);
        if (auto d = startDelaySeconds(out, capture)) {
            warm.push_back(*d);
        }
        std::this_thread::sleep_for(restWait);
        if (auto d = startDelaySeconds(out, capture)) {
            rested.push_back(*d);
        }
    }
    if (warm.empty() || rested.empty()) {
        std::printf("start delay: no tune heard in the capture file\n");
        return;
    }
    std::printf("start delay from play to the first sample in the capture (median of %d): "
                "%.1f ms right after another sound, %.1f ms after %.0f s of rest\n",
                reps, bench::median(warm) * 1000.0, bench::median(rested) * 1000.0,
                std::chrono::duration<double>(restWait).count());
}
#endif

} // namespace

int main(int argc, char** argv) {
    int reps = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--reps") {
            reps = std::max(1, std::atoi(argv[i + 1]));
        }
    }

    auto out = openAudioOut();
    std::string output = "silent (built without SDL)";
#if defined(PEWSCRAMBLE_WITH_SDL)
    auto* sdl = dynamic_cast<SdlAudioOut*>(out.get());
    out->prepare();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    output = sdl != nullptr && sdl->hasDevice()
                 ? std::string("SDL, driver ") + (driver != nullptr ? driver : "default")
                 : "silent (no SDL device)";
#endif
    Speaker speaker(std::move(out));
    speaker.prepare();

    const auto entries = catalogue();
    std::vector<std::vector<double>> wall(entries.size());
    std::vector<std::vector<double>> cpu(entries.size());
    for (int rep = 0; rep < reps; ++rep) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const double cpuStart = cpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            play(speaker, entries[i]);
            const double w =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            wall[i].push_back(w);
            cpu[i].push_back((cpuSeconds() - cpuStart) / w);
        }
    }

    std::printf("Sound: output %s, median of %d runs\n", output.c_str(), reps);
    std::printf("%-15s %5s %9s %9s %7s %9s %6s %s\n", "tune", "calls", "mml s", "wall s", "ratio",
                "extra ms", "cpu %", "aim 2%+30ms/call");
    PlayerState state;
    std::vector<double> shares;
    bool allWithin = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double length = languageSeconds(entries[i], state);
        const double w = bench::median(wall[i]);
        const double share = bench::median(cpu[i]);
        shares.push_back(share);
        const double allowed = length * 0.02 + 0.030 * static_cast<double>(calls(entries[i]));
        const bool within = w >= length - 0.005 && w - length <= allowed;
        allWithin = allWithin && within;
        std::printf("%-15s %5zu %9.3f %9.3f %7.4f %9.1f %6.2f %s\n", entries[i].name.c_str(),
                    calls(entries[i]), length, w, w / length, (w - length) * 1000.0, share * 100.0,
                    within ? "ok" : "MISSED");
    }
    const PitchFigures pitch = pitchErrors();
    std::printf("timing: %s\n", allWithin ? "every tune within its aim" : "some tune missed");
    std::printf("cpu share of one core while a tune plays: median %.2f %%, largest %.2f %% "
                "(aim <= 5 %%)\n",
                bench::median(shares) * 100.0,
                *std::max_element(shares.begin(), shares.end()) * 100.0);
    std::printf("pitch: %d catalogue notes rendered; largest error %.3f cents against equal "
                "temperament, %.3f cents against the whole-Hz table (aim <= 5)\n",
                pitch.notes, pitch.worstExactCents, pitch.worstTableCents);
#if defined(PEWSCRAMBLE_WITH_SDL)
    const char* capture = std::getenv("SDL_DISKAUDIOFILE");
    if (sdl != nullptr && sdl->hasDevice() && driver != nullptr &&
        std::string_view(driver) == "disk" && capture != nullptr) {
        startDelays(*sdl, capture, std::max(reps, 9));
    }
#endif
    return 0;
}
