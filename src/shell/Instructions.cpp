/*
 * The story and rules are shown as a fixed series of pages before the game begins. Each page is
 * cleared in, printed line by line and held until its letter is pressed; after the last one
 * control passes to the start of the game, while a wait that fails leads to the goodbye instead.
 * The text is constant except for one line, a mark that is swapped for the time limit of the
 * current game as it is printed.
 */
#include "shell/Instructions.h"

#include "pacing/Pause.h"
#include "shell/StartUp.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {

namespace {

// Stands in a page for the line timeLimitLine gives for the game's limit.
constexpr std::string_view timeLimitMark = "<time limit>";

// The pages are filled by position, so the order of these fields must match the initialisers
// below.
struct InstructionPage {
    // Views do not own their text, so a line has to be a literal or something else that outlives
    // the pages. Every page has fifteen lines with the prompt as the last, which keeps the prompt
    // on the same row from page to page.
    std::vector<std::string_view> lines;
    // Must agree with the letter named in the page's last line, as nothing derives one from the
    // other: the first six pages ask for C, the last for S.
    std::string_view letter;               // the key that turns the page
    // Has to be smaller than the number of lines: the pause comes just before the line with this
    // index, so a value equal to the count would never be reached.
    std::optional<std::size_t> pauseAfter; // pause(game, 2) after this many lines
};

// The array is built on the first call and lives until the program ends, so the reference stays
// valid. The size is written out twice: raising it without adding a page would leave an empty page
// at the end, with an empty letter to wait for.
const std::array<InstructionPage, 7>& instructionPages() {
    static const std::array<InstructionPage, 7> pages = {{
        // Page 1
        {{
             "",
             "                    YOU MUST NOT BE LATE FOR CHURCH.",
             "                     OK.. THIS IS THE STORY.. YOU",
             "                     WERE ALMOST LATE FOR CHURCH.",
             "                     YOU RUSHED OUT TO THE CAR,",
             "                     JUMPED IN, AND  THEN  REALIZED",
             "                     THAT YOU FORGOT YOUR BIBLE.",
             "                     DASHING FROM YOUR CAR AND BACK",
             "                     INTO THE HOUSE, YOU SLAMMED",
             "                     THE DOOR BEHIND YOU.",
             "",
             "",
             "",
             "",
             "                         PRESS 'C' TO CONTINUE",
         },
         "C",
         2},
        // Page 2
        {{
             "",
             "                     ONLY NOW, AS YOU FIND YOURSELF",
             "                     IN THE ENTRANCE HALLWAY DO YOU",
             "                     REMEMBER THAT YOU NEVER FIXED",
             "                     THAT STICKY FRONT DOOR.",
             "                     IT HAS BOLTED SHUT BEHIND YOU",
             "                     AND YOU ARE UNABLE TO OPEN IT.",
             "",
             "                     YOUR TASK NOW IS TO FIND THE ",
             "                     BIBLE, AND GET OUTSIDE SO THAT",
             "                     YOU WONT BE LATE FOR CHURCH.",
             "",
             "",
             "",
             "                         PRESS 'C' TO CONTINUE",
         },
         "C",
         std::nullopt},
        // Page 3
        {{
             "",
             "                    THERE ARE ONE AND TWO WORD",
             "                    COMMANDS AVAILABLE FOR YOUR USE.",
             "                    THE ONE WORD COMMANDS CONSIST",
             "                    OF (AT LEAST) THE FOLLOWING;",
             "",
             "                        LOOK - IF YOU WOULD LIKE",
             "                               TO REVIEW THE ROOM",
             "                               YOU'RE PRESENTLY IN.",
             "                        INV  - TO SEE WHAT YOU",
             "                               ARE CARRYING.",
             "                        QUIT - TO EXIT THE GAME",
             "",
             "",
             "                         PRESS 'C' TO CONTINUE",
         },
         "C",
         std::nullopt},
        // Page 4
        {{
             "",
             "                    THE TWO WORD COMMANDS CONSIST OF",
             "                    A VERB AND A NOUN.  FOR EXAMPLE",
             "                    IF YOU WANTED TO 'OPEN THE DOOR'",
             "                    YOU WOULD JUST TYPE IN;",
             "",
             "                              'OPEN DOOR'",
             "",
             "                     IF YOU WANTED TO 'LOOK IN THE",
             "                       MIRROR' YOU WOULD TYPE IN;",
             "",
             "                             'LOOK MIRROR'",
             "",
             "",
             "                         PRESS 'C' TO CONTINUE",
         },
         "C",
         std::nullopt},
        // Page 5
        {{
             "",
             "                    IN EACH ROOM YOU'LL PROBABLY BE ",
             "                    TOLD WHAT OBJECTS ARE VISIBLE,  ",
             "                    AND WHAT POSSIBLE DIRECTIONS OF",
             "                    TRAVEL ARE AVAILABLE. TO TRAVEL ",
             "                    FROM ROOM TO ROOM USE SINGLE",
             "                    LETTER COMMANDS.  FOR  EXAMPLE;",
             "",
             "                            TO GO..    TYPE",
             "                            NORTH       N",
             "                            SOUTH       S",
             "                            EAST        E",
             "                            WEST        W",
             "",
             "                         PRESS 'C' TO CONTINUE",
         },
         "C",
         std::nullopt},
        // Page 6
        {{
             "",
             "                     YOU MAY USE THE FUNCTION KEYS ",
             "                     F1-F3 AS FOLLOWS:",
             "",
             "                    F1 <ENT> TOGGLES THE SOUND ON/OFF",
             "",
             "                    F2 <ENT> TOGGLES THE LOOP SPEED",
             "                             (FAST IS BETTER FOR XT'S ",
             "                             SLOW IS BETTER FOR AT'S)",
             "",
             "                    F3 <ENT> DISPLAYS F1 & F2 STATUS",
             "                             & THE TIME ELAPSED",
             "",
             "",
             "                         PRESS 'C' TO CONTINUE",
         },
         "C",
         std::nullopt},
        // Page 7
        {{
             "",
             "                      THERE ARE MANY 'PERILS' THAT",
             "                      MIGHT TRY AND HINDER YOU ON ",
             "                      YOUR NOBLE ENDEAVOR, AND YOU ",
             "                      WONT BE GETTING MUCH HELP...",
             "                      HOWEVER,THERE ARE TWO THINGS    ",
             "                      THAT YOU MIGHT FIND USEFUL..",
             "",
             "                        1)  YOU ONLY HAVE ABOUT",
             timeLimitMark,
             "                        2)  IF YOU NEED A LIGHT",
             "                           'SWITCHED' ON YOU'LL",
             "                            KNOW WHAT TO DO",
             "",
             "                     ***** PRESS 'S' TO BEGIN *****",
         },
         "S",
         std::nullopt},
    }};
    return pages;
}

} // namespace

// Builds the line that replaces the mark on the last page. For a limit of 45, the 28 spaces and
// "45 MINUTES." make 39 characters; padding brings them to 43, and "AND" follows, for 46 in all.
std::string timeLimitLine(TimeLimit limit) {
    // The number of minutes, then "AND" where the page has always had it.
    constexpr std::size_t indent = 28;
    // Counted from 0, so it is also the length the line must have before "AND" is added.
    constexpr std::size_t andColumn = 43;
    std::string line(indent, ' ');
    // One minute takes the singular; its shorter text is made up for by the padding below.
    line += std::to_string(limit.minutes) + (limit.minutes == 1 ? " MINUTE." : " MINUTES.");
    // The second argument of max guarantees at least one space before "AND" and means that resize
    // can only lengthen the line, never cut it. With a number of six digits the text would already
    // fill 43 characters, and "AND" would move one column to the right.
    line.resize(std::max(andColumn, line.size() + 1), ' ');
    return line + "AND";
}

Entry showInstructions(Game& game) {
    Console& out = game.console();
    for (const InstructionPage& page : instructionPages()) {
        out.clearScreen();
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            // An empty optional equals no index, so pages without a pause run straight through. On
            // page 1 the value 2 lets the blank line and the first sentence appear, then holds the
            // story back.
            if (page.pauseAfter == i) {
                pause(game, 2);
            }
            // string_view compares the characters, so a line counts as the mark only when its
            // whole text matches. The limit is asked for at each showing, which is why the
            // finished line is not stored in the shared pages.
            if (page.lines[i] == timeLimitMark) {
                out.printLine(timeLimitLine(game.timeLimit()));
            } else {
                out.printLine(page.lines[i]);
            }
        }
        // A false result drops the remaining pages and the game is not started.
        if (!waitForLetter(game, page.letter)) {
            return Entry::goodbye;
        }
    }
    return Entry::gameStart;
}

} // namespace pewscramble
