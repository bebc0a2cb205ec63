#pragma once

#include "sound/AudioOut.h"
#include "sound/Mml.h"
#include "sound/SoundPlayer.h"
#include "sound/SquareSynth.h"

#include <memory>
#include <string_view>

namespace pewscramble::sound {

// The game's speaker: reads tune strings with the player state that carries
// over from call to call, renders them as a square wave and plays them
// through an AudioOut, returning once they have sounded.
class Speaker : public SoundPlayer {
  public:
    // Clock ticks per second of tone durations.
    static constexpr double ticksPerSecond = 18.2;
    // Tones above this are inaudible: they pass as silence.
    static constexpr int highestToneHz = 20000;
    // Longest tone; a longer one is cut to this.
    static constexpr double longestToneSeconds = 60.0;

    explicit Speaker(std::unique_ptr<AudioOut> out) : out_(std::move(out)) {}

    void prepare() override;
    // An invalid string plays nothing and leaves the state as it was.
    void playTune(std::string_view tune) override;
    void tone(int frequencyHz, float ticks) override;

    [[nodiscard]] const PlayerState& state() const { return state_; }

  private:
    void play(std::span<const Note> notes);

    std::unique_ptr<AudioOut> out_;
    SquareSynth synth_;
    PlayerState state_;
    bool prepared_ = false;
};

} // namespace pewscramble::sound
