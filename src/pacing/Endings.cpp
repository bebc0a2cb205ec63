/*
 * Shows the closing screens of a game, each one clearing the console, printing its text with waits
 * or sound in between, and returning the Entry that follows. Winning and running out of time call
 * endProgram and return Entry::end, so no new game is offered; the other losses return
 * Entry::playAgain. Sound goes through helpers that respect the sound setting, so the text is
 * printed in full either way.
 */
#include "game/Game.h"
#include "pacing/Tunes.h"

namespace pewscramble {

Entry Game::exitCheck() {
    // Only a bibleState of 0 wins; every other value leads to the forgotten Bible.
    return state_.bibleState == 0 ? winEnding() : forgotBibleEnding();
}

Entry Game::winEnding() {
    // Measured when the player steps outside, before the music.
    const float elapsedMinutes = computeElapsedMinutes();
    console_.clearScreen();
    console_.printLine("");
    console_.printLine("                                OH JOY !");
    console_.printLine("");
    // The four pieces of the tune are spread between the lines and must stay in index order,
    // because the later ones rely on the octave and tempo set by the first.
    playIfSoundOn(tunes::winTune[0]);
    console_.printLine("                      YOUR OUTSIDE!!! AND YOUR CAR");
    console_.printLine("                             IS STILL HERE!");
    console_.printLine("");
    playIfSoundOn(tunes::winTune[1]);
    console_.printLine("                    YOU QUICKLY HOP INTO YOUR TRUSTY");
    console_.printLine("                     VEHICLE AND WHIZ OFF TO CHURCH.");
    playIfSoundOn(tunes::winTune[2]);
    console_.printLine("");
    console_.printLine("                         ***CONGRATULATIONS!***");
    console_.printLine("");
    console_.printLine("                        YOU MADE IT JUST IN TIME.");
    console_.printLine("");
    console_.print("                      TOTAL TIME (MINUTES) =");
    // Uses the value taken on entry, so the three pieces of music already played add nothing to
    // the time shown.
    console_.printUsing("##.##", elapsedMinutes, false);
    playIfSoundOn(tunes::winTune[3]);
    console_.endProgram();
    return Entry::end;
}

Entry Game::forgotBibleEnding() {
    console_.clearScreen();
    console_.printLine("");
    console_.printLine("I ALMOST HATE TO TELL YOU THIS..");
    // Holds back the bad news for one unit, leaving the teasing line alone on the screen.
    busyWait(1);
    console_.printLine(
        "YOU MADE IT OUTSIDE OK, BUT YOU FORGOT ONE IMPORTANT THING..... YOUR BIBLE.");
    playIfSoundOn(tunes::bibleTune);
    console_.printLine("");
    printMessage("YOU HAD TO GO BACK INSIDE...  AND YOU WERE EMBARRASSINGLY LATE FOR CHURCH.");
    console_.printLine("YOU LOSE.");
    return Entry::playAgain;
}

Entry Game::litterEnding() {
    console_.clearScreen();
    // The screen stays blank for this wait, before the first words appear.
    busyWait(1);
    console_.printLine("OH.. SO SORRY..");
    console_.printLine("");
    busyWait(1);
    // The falling tones come before the text that explains them, so the player hears the collapse
    // first.
    collapseSound();
    console_.printLine("YOU WERE OVERCOME BY THE KITTY-LITTER FUMES AND COLLAPSED ON THE FLOOR.");
    console_.printLine("YOU WOKE UP LATER.. AWFULLY LATE FOR CHURCH.        YOU LOSE.");
    return Entry::playAgain;
}

Entry Game::monsterEnding() {
    console_.clearScreen();
    console_.printLine("");
    console_.printLine("                      AAAAAGGGGGHHHH!! A MONSTER!!");
    busyWait(1);
    console_.printLine("");
    console_.printLine("                           OH IT'S JUST YOU ...");
    console_.printLine("");
    console_.printLine("THE SHOCK HOWEVER, HAS RENDERED YOU TEMPORARILY UNCONSCIOUS.");
    console_.printLine("BY THE TIME YOU RECOVERED YOU WERE DREADFULLY LATE FOR CHURCH.");
    console_.printLine("YOU LOSE.");
    // Unlike the other endings, the tune waits until the whole text is printed, so the joke is not
    // interrupted.
    playIfSoundOn(tunes::monsterTune);
    return Entry::playAgain;
}

Entry Game::timeOutEnding() {
    console_.clearScreen();
    console_.printLine("");
    console_.printLine("                         I'M SORRY..  (TEARS..)");
    console_.printLine("                       THE TIME HAS JUST RUN OUT.");
    console_.printLine("");
    playIfSoundOn(tunes::timeOutTune);
    // This wait follows the tune, so a pause remains before the consolation even with the sound
    // off.
    busyWait(1);
    console_.printLine("                    MAYBE YOU'LL BE ABLE TO MAKE IT");
    console_.printLine("                    TO THE EVENING SERVICE.THAT IS..");
    console_.printLine("                      IF YOU'LL START RIGHT AWAY!");
    console_.printLine("");
    console_.printLine("");
    console_.printLine("                          THANKS FOR PLAYING!");
    console_.printLine("");
    console_.printLine("                       GOD BLESS YOU !  GOODBYE.");
    console_.printLine("");
    console_.endProgram();
    return Entry::end;
}

} // namespace pewscramble
