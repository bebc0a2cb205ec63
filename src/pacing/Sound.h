#pragma once

#include "game/Game.h"
#include "pacing/Tunes.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace pewscramble {

// A tune of the catalogue (pacing/Tunes.h), played phrase by phrase between
// lines of its screen: the console hears that the tune begins just before
// the first phrase and that it ends just after the last, so its caption
// stays up across the phrases and is announced once. Each phrase is played
// unless F1 has the sound off at that moment; the tune begins and ends all
// the same. The player keeps a view of the catalogue's phrases.
class TunePlayer {
  public:
    template <std::size_t phraseCount>
    TunePlayer(Game& game, const tunes::Tune<phraseCount>& tune)
        : game_(game), caption_(tune.caption), phrases_(tune.phrases) {}

    // Plays the next phrase; nothing once every phrase has been played.
    void playNextPhrase();

  private:
    Game& game_;
    std::string_view caption_;
    std::span<const std::string_view> phrases_;
    std::size_t played_ = 0;
};

// Plays a tune of one phrase, as TunePlayer does.
void playIfSoundOn(Game& game, const tunes::Tune<>& tune);

// The falling tones and the low note of the litter-box collapse, unless the
// sound is off; captioned as a tune is.
void collapseSound(Game& game);

} // namespace pewscramble
