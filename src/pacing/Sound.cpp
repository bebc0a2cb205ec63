/*
 * Plays tunes and the collapse effect through the console. Begin and end are announced even with
 * the sound off; only the notes are skipped.
 */
#include "pacing/Sound.h"

namespace pewscramble {

namespace {

constexpr int collapseTopHz = 370;
constexpr int collapseStepHz = 37;
constexpr float collapseToneTicks = 1;

bool soundOn(Game& game) {
    return !game.state().soundOff;
}

} // namespace

void TunePlayer::playNextPhrase() {
    if (played_ == phrases_.size()) {
        return;
    }
    Console& console = game_.console();
    if (played_ == 0) {
        console.tuneBegins(caption_);
    }
    // soundOff is read for every phrase: F1 between two phrases silences the rest.
    if (soundOn(game_)) {
        console.playTune(phrases_[played_]);
    }
    if (++played_ == phrases_.size()) {
        console.tuneEnds();
    }
}

void playIfSoundOn(Game& game, const tunes::Tune<>& tune) {
    // With a single phrase, this one call both begins and ends the tune, so the temporary player
    // is enough.
    TunePlayer(game, tune).playNextPhrase();
}

void collapseSound(Game& game) {
    Console& console = game.console();
    console.tuneBegins(tunes::collapseCaption);
    if (soundOn(game)) {
        // Steps through 370, 333 and so on down to 37 Hz, ten tones with the last included.
        for (int frequency = collapseTopHz; frequency >= collapseStepHz;
             frequency -= collapseStepHz) {
            console.tone(frequency, collapseToneTicks);
        }
        console.playTune(tunes::lowNote);
    }
    console.tuneEnds();
}

} // namespace pewscramble
