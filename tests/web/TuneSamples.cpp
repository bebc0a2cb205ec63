// Prints what the synthesizer renders for the sounds of a golden transcript,
// one line per [TUNE ...] or [TONE ...] entry in order: the FNV-1a hash of
// its 16-bit samples (little-endian bytes) and their count. The browser tests
// compare the samples the page plays with these.
#include "sound/Speaker.h"

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

class Recorder : public pewscramble::sound::AudioOut {
  public:
    void play(std::span<const std::int16_t> samples) override {
        constexpr std::uint32_t fnvOffset = 2166136261U;
        constexpr std::uint32_t fnvPrime = 16777619U;
        std::uint32_t hash = fnvOffset;
        for (const std::int16_t sample : samples) {
            const std::uint32_t bits = static_cast<std::uint16_t>(sample);
            hash = (hash ^ (bits & 0xFFU)) * fnvPrime;
            hash = (hash ^ (bits >> 8U)) * fnvPrime;
        }
        std::cout << std::hex << std::setw(8) << std::setfill('0') << hash << std::dec << ' '
                  << samples.size() << '\n';
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pewscramble_tune_samples <golden transcript>\n";
        return 2;
    }
    std::ifstream transcript(argv[1]);
    pewscramble::sound::Speaker speaker(std::make_unique<Recorder>());
    const std::string tune = "[TUNE ";
    const std::string tone = "[TONE ";
    for (std::string row; std::getline(transcript, row);) {
        const std::string entry = row.substr(0, row.rfind("]|"));
        if (entry.starts_with(tune)) {
            speaker.playTune(entry.substr(tune.size()));
        } else if (entry.starts_with(tone)) {
            std::istringstream fields(entry.substr(tone.size()));
            int frequencyHz = 0;
            float ticks = 0;
            fields >> frequencyHz >> ticks;
            speaker.tone(frequencyHz, ticks);
        }
    }
    return 0;
}
