#pragma once

#include <string_view>

namespace pewscramble {

// What a console plays its tunes and tones through.
class SoundPlayer {
  public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    virtual ~SoundPlayer() = default;

    // Opens the output; called once, when the opening notice is on the screen.
    virtual void prepare() {}
    // Plays a music macro language string; returns once it has sounded.
    virtual void playTune(std::string_view tune) = 0;
    // Sounds frequencyHz for ticks of 1/18.2 s; returns once it has sounded.
    virtual void tone(int frequencyHz, float ticks) = 0;
};

} // namespace pewscramble
