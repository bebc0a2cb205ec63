// Sound figures: for every tune of the catalogue its length by the music
// macro language, the wall time of playing it through the real output, their
// ratio and the CPU share while it plays; then the largest pitch error of any
// catalogue note in rendered samples. Medians over --reps runs.
#include "Median.h"
#include "pacing/Tunes.h"
#include "platform/AudioOutFactory.h"
#include "sound/Mml.h"
#include "sound/SignalMeasure.h"
#include "sound/Speaker.h"
#include "sound/SquareSynth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/resource.h>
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
        {"bleedTune", {t::bleedTune}},
        {"bedTune", {t::bedTune}},
        {"garageFireTune", {t::garageFireTune}},
        {"sitTune", {t::sitTune}},
        {"jellyTune", {t::jellyTune.begin(), t::jellyTune.end()}},
        {"bibleTune", {t::bibleTune}},
        {"collapseSound", {t::lowNote}, true},
        {"monsterTune", {t::monsterTune}},
        {"timeOutTune", {t::timeOutTune}},
        {"winTune", {t::winTune.begin(), t::winTune.end()}},
    };
    return all;
}

constexpr int collapseTones = 10;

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
    return 0;
}
