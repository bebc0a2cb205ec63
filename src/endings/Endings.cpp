/*
 * Shows the closing screens of a game and returns the Entry that tells the program's loop where to
 * go next. Rows go to the game's console, with pauses and sounds between them, so the order of the
 * statements is the order in which the player sees and hears things. Text that may need more than
 * one 80-column row goes through printMessage, which breaks it at blanks. The win and the jelly
 * scene step a TunePlayer through its phrases between rows; the others make one sound call.
 */
#include "endings/Endings.h"

#include "pacing/GameClock.h"
#include "pacing/Pause.h"
#include "pacing/Sound.h"
#include "pacing/Tunes.h"

#include <array>
#include <string_view>

namespace pewscramble {

namespace {
// The four lines of each picture of the jelly animation: the word slides one
// column right.
constexpr std::array<std::string_view, 4> singleJelly = {
    "                        JELLY!",
    "                         JELLY!",
    "                          JELLY!",
    "                           JELLY!",
};
// Both words of a row move together, so the gap between them stays the same. jellyEnding plays one
// phrase for each row, so adding or removing a row shifts the rest of the tune against the text.
constexpr std::array<std::string_view, 4> doubleJelly = {
    "                        JELLY!         JELLY!",
    "                         JELLY!         JELLY!",
    "                          JELLY!         JELLY!",
    "                           JELLY!         JELLY!",
};
constexpr std::string_view firstJelly = "                                JELLY!";
} // namespace

// The Bible flag alone decides. The time is not looked at here; promptForCommand checks it before
// it reads a command, not after.
Entry exitCheck(Game& game) {
    return game.state().bibleCarried ? winEnding(game) : forgotBibleEnding(game);
}

Entry winEnding(Game& game) {
    Console& out = game.console();
    // Measured when the player steps outside, before the music.
    const float elapsedMinutes = computeElapsedMinutes(game);
    // One player has to last the whole screen, since it carries the place in the tune from one
    // playNextPhrase call to the next.
    TunePlayer music(game, tunes::winTune);
    out.clearScreen();
    out.printLine("");
    out.printLine("                                OH JOY !");
    out.printLine("");
    music.playNextPhrase();
    out.printLine("                      YOUR OUTSIDE!!! AND YOUR CAR");
    out.printLine("                             IS STILL HERE!");
    out.printLine("");
    music.playNextPhrase();
    out.printLine("                    YOU QUICKLY HOP INTO YOUR TRUSTY");
    out.printLine("                     VEHICLE AND WHIZ OFF TO CHURCH.");
    music.playNextPhrase();
    out.printLine("");
    out.printLine("                         ***CONGRATULATIONS!***");
    out.printLine("");
    out.printLine("                        YOU MADE IT JUST IN TIME.");
    out.printLine("");
    // print leaves the row open, so the number lands right behind the equals sign.
    out.print("                      TOTAL TIME (MINUTES) =");
    // By the rules of formatUsing, 9.5 minutes becomes 9.50 with one blank before it, and 123.4 is
    // written whole as 123.40.
    out.printUsing("##.##", elapsedMinutes, false);
    music.playNextPhrase();
    out.endProgram();
    return Entry::end;
}

Entry forgotBibleEnding(Game& game) {
    Console& out = game.console();
    out.clearScreen();
    out.printLine("");
    out.printLine("I ALMOST HATE TO TELL YOU THIS..");
    pause(game, 1);
    out.printLine("YOU MADE IT OUTSIDE OK, BUT YOU FORGOT ONE IMPORTANT THING..... YOUR BIBLE.");
    playIfSoundOn(game, tunes::bibleTune);
    out.printLine("");
    printMessage(game,
                 "YOU HAD TO GO BACK INSIDE...  AND YOU WERE EMBARRASSINGLY LATE FOR CHURCH.");
    out.printLine("YOU LOSE.");
    return Entry::playAgain;
}

// promptForCommand calls this before it parses the line, so the second command is not carried out.
// The screen stays empty during the first pause, and the collapse sound is started before the text
// tells of it.
Entry litterEnding(Game& game) {
    Console& out = game.console();
    out.clearScreen();
    pause(game, 1);
    out.printLine("OH.. SO SORRY..");
    out.printLine("");
    pause(game, 1);
    collapseSound(game);
    out.printLine("YOU WERE OVERCOME BY THE KITTY-LITTER FUMES AND COLLAPSED ON THE FLOOR.");
    out.printLine("YOU WOKE UP LATER.. AWFULLY LATE FOR CHURCH.        YOU LOSE.");
    return Entry::playAgain;
}

Entry monsterEnding(Game& game) {
    Console& out = game.console();
    out.clearScreen();
    out.printLine("");
    out.printLine("                      AAAAAGGGGGHHHH!! A MONSTER!!");
    pause(game, 1);
    out.printLine("");
    out.printLine("                           OH IT'S JUST YOU ...");
    out.printLine("");
    out.printLine("THE SHOCK HOWEVER, HAS RENDERED YOU TEMPORARILY UNCONSCIOUS.");
    out.printLine("BY THE TIME YOU RECOVERED YOU WERE DREADFULLY LATE FOR CHURCH.");
    out.printLine("YOU LOSE.");
    playIfSoundOn(game, tunes::monsterTune);
    return Entry::playAgain;
}

// Called straight from promptForCommand, after its question is printed and before a line is read;
// clearing the screen removes that question.
Entry timeOutEnding(Game& game) {
    Console& out = game.console();
    out.clearScreen();
    out.printLine("");
    out.printLine("                         I'M SORRY..  (TEARS..)");
    out.printLine("                       THE TIME HAS JUST RUN OUT.");
    out.printLine("");
    playIfSoundOn(game, tunes::timeOutTune);
    pause(game, 1);
    out.printLine("                    MAYBE YOU'LL BE ABLE TO MAKE IT");
    out.printLine("                    TO THE EVENING SERVICE.THAT IS..");
    out.printLine("                      IF YOU'LL START RIGHT AWAY!");
    out.printLine("");
    out.printLine("");
    out.printLine("                          THANKS FOR PLAYING!");
    out.printLine("");
    out.printLine("                       GOD BLESS YOU !  GOODBYE.");
    out.printLine("");
    out.endProgram();
    return Entry::end;
}

Entry passOutEnding(Game& game) {
    Console& out = game.console();
    out.clearScreen();
    out.printLine("TOO BAD..");
    pause(game, 1);
    out.printLine("");
    out.printLine("YOU PASSED OUT ON THE FLOOR.");
    out.printLine("(LOSS OF BLOOD YOU KNOW).");
    playIfSoundOn(game, tunes::bleedTune);
    out.printLine("");
    // The first 80 characters end with the blank after WERE, so that row is exactly full and goes
    // out without a line end; TERRIBLY opens the next row.
    printMessage(game,
                 "OF COURSE... YOU DID RECOVER!!  HOWEVER, IT WAS CONSIDERABLY LATER AND YOU WERE "
                 "TERRIBLY LATE FOR CHURCH.");
    out.printLine("YOU LOSE.");
    return Entry::playAgain;
}

// The one ending that leaves the screen standing: its first words, starting with BUT, go on from
// the text already shown, and clearing would cut them off from it.
Entry bedroomEnding(Game& game) {
    Console& out = game.console();
    pause(game, 1);
    out.printLine("BUT YOU WERE SOOO TIRED..");
    pause(game, 1);
    out.printLine("");
    printMessage(game, "AND THE BED LOOKED SOOOO VERY COMFORTABLE THAT YOU LAID DOWN AND FELL FAST "
                       "ASLEEP.");
    playIfSoundOn(game, tunes::bedTune);
    out.printLine("");
    out.printLine("YOU WOKE UP LATER.. HORRIBLY LATE FOR CHURCH.  YOU LOSE.");
    return Entry::playAgain;
}

Entry garageFireEnding(Game& game) {
    Console& out = game.console();
    out.clearScreen();
    out.printLine("THE GARAGE DOOR SHUT, AND THE MOTOR BURNED UP..");
    out.printLine("YOU SPENT SO MUCH TIME TRYING TO PUT OUT THE");
    out.printLine("FIRE THAT YOU WERE HOPELESSLY LATE FOR CHURCH.");
    out.printLine("YOU LOSE.");
    playIfSoundOn(game, tunes::garageFireTune);
    return Entry::playAgain;
}

Entry couchEnding(Game& game) {
    Console& out = game.console();
    out.clearScreen();
    out.printLine("");
    // The 80th character is the Y of the second YOU. The printer goes back to the blank before it,
    // so the first row keeps 79 characters and the second starts with the whole word.
    printMessage(game,
                 "YOU MEANT ONLY TO SIT DOWN FOR JUST A MOMENT.. BUT YOU WERE SOON FAST ASLEEP.  "
                 "YOU WOKE UP LATER PITIFULLY LATE FOR CHURCH. YOU LOSE.");
    playIfSoundOn(game, tunes::sitTune);
    return Entry::playAgain;
}

// Rows are added under one another, not drawn over, so the word seems to slide right as they
// appear. The tune is spread over nine calls: four for each picture and one after the line that
// names the donuts.
Entry jellyEnding(Game& game) {
    Console& out = game.console();
    TunePlayer music(game, tunes::jellyTune);
    out.clearScreen();
    out.printLine(firstJelly);
    pause(game, 1);
    for (const std::string_view row : singleJelly) {
        out.printLine(row);
        music.playNextPhrase();
    }
    // Without this the second picture would run on below the first instead of replacing it.
    out.clearScreen();
    out.printLine(firstJelly);
    for (const std::string_view row : doubleJelly) {
        out.printLine(row);
        music.playNextPhrase();
    }
    out.printLine("");
    out.printLine("                          THEY WERE JELLY DONUTS");
    music.playNextPhrase();
    pause(game, 2);
    out.printLine("                          ....MESSY JELLY DONUTS");
    pause(game, 2);
    out.printLine("");
    printMessage(game,
                 "YOU HAD TO GO AND CHANGE YOUR CLOTHES, AND THAT MADE YOU VERY VERY LATE FOR "
                 "CHURCH. YOU LOSE.");
    return Entry::playAgain;
}

} // namespace pewscramble
