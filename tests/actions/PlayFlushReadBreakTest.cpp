/*
 * Checks the replies of the play, flush, read and break handlers, mostly by calling them directly
 * on a small scene without the parser or the main loop. A scene collects everything shown in one
 * log, and the handler's return value tells where the game goes next. Noun, square and carried
 * thing go in as a Case, and the log is compared as a whole. One test at the end plays full
 * commands to show that the effect of a handler reaches the room description.
 */
#include "HandlerScene.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

// One call of a handler: the noun it gets, the scene around it and the complete log expected
// afterwards.
struct Case {
    std::string noun;
    Square square;
    std::string carried; // "*" for nothing
    Lines reply;
};

// Runs every case on a fresh game and checks the reply; the handler must
// hand back to the dispatcher.
void expectReplies(HandlerScene::Handler handler, const std::vector<Case>& cases) {
    // The scene is built inside the loop, so log, inventory and world start afresh and no case can
    // lean on an earlier one.
    for (const auto& c : cases) {
        HandlerScene t(c.square);
        t.carry(c.carried);
        EXPECT_EQ(t.run(handler, c.noun), std::nullopt) << c.noun;
        EXPECT_EQ(t.log(), c.reply) << c.noun << " at " << c.square;
    }
}

// The noun counts as a whole word: MOZ and MOZARTS fail even beside the piano. MOZART itself is
// understood elsewhere too, and then asks for the piano.
TEST(Play, RepliesByNounAndSquare) {
    expectReplies(handlePlay,
                  {
                      {"PIANO", squares::guestRoom, "*", {"I DON'T KNOW WHAT TO PLAY"}},
                      {"PIANO", squares::denEast, "*", {"I DON'T KNOW HOW TO PLAY THAT."}},
                      {"MOZART", squares::denEast, "*", {"YOU'LL NEED A PIANO."}},
                      {"MOZ", squares::guestRoom, "*", {"I DON'T KNOW HOW TO PLAY THAT."}},
                      {"MOZARTS", squares::guestRoom, "*", {"I DON'T KNOW HOW TO PLAY THAT."}},
                  });
}

// The first play reveals the key by filling in its description and noun word. The log is never
// emptied, so the comparison after the second play expects the lines of both, in order.
TEST(Play, MozartDropsTheKeyOnce) {
    HandlerScene t(squares::guestRoom);
    EXPECT_EQ(t.run(handlePlay, "MOZART"), std::nullopt);
    EXPECT_EQ(t.world().object(ObjectId::key).objDesc, "A SMALL SILVER KEY");
    EXPECT_EQ(t.world().object(ObjectId::key).objNoun, "KEY");
    // Taken away, the key does not come back with a second play.
    t.carry("KEY");
    t.run(handlePlay, "MOZART");
    EXPECT_EQ(t.log(),
              (Lines{"THAT WAS NICE....BUT SOMETHING FELL !!", "I THINK YOU'VE PLAYED ENOUGH."}));
    // Had the second play dropped the key again, the object would be back on a room square while
    // the player still held it.
    EXPECT_TRUE(t.world().object(ObjectId::key).lyingOn(squares::carried));
}

// Two nouns on two squares give the same two lines, so neither input may influence the reply.
TEST(Flush, SameJokeEverywhere) {
    const Lines joke{"YOU CAN REALLY WASTE TIME", "CAN'T YOU."};
    expectReplies(handleFlush, {{"TOILET", squares::bathroom, "*", joke},
                                {"TOILETS", squares::hallway, "*", joke}});
}

// The note and the Bible are read from the inventory, wherever the player stands. BIBLES and
// NOTEBOOK get the general refusal although the BIBLE or the NOTE is carried, because only the
// exact word matches.
TEST(Read, RepliesByNounSquareAndInventory) {
    expectReplies(handleRead,
                  {
                      {"MONITOR", squares::hallway, "*", {"I DON'T SEE A MONITOR"}},
                      {"NOTE", squares::denWest, "*", {"YOU DON'T HAVE A NOTE"}},
                      {"NOTE", // anywhere
                       squares::kitchen,
                       "NOTE",
                       {"", "IT SAYS 'YOU NEED TO PRACTICE", "          YOUR MOZART PIECE'", ""}},
                      {"BIBLE", squares::diningRoom, "*", {"YOU DON'T HAVE ONE"}},
                      {"BIBLE",
                       squares::blackRoom,
                       "BIBLE",
                       {"A NOTE FROM YOUR PASTOR SAYS-   'DON'T BE LATE'"}},
                      {"BIBLES", squares::blackRoom, "BIBLE", {"YOU REALLY DON'T HAVE TIME"}},
                      {"NOTEBOOK", squares::blackRoom, "NOTE", {"YOU REALLY DON'T HAVE TIME"}},
                  });
}

TEST(Read, MonitorClearsTheScreenForItsHint) {
    HandlerScene t(squares::office);
    EXPECT_EQ(t.run(handleRead, "MONITOR"), std::nullopt);
    const Lines& log = t.log();
    // An ASSERT rather than an EXPECT: the lines below index up to log[8] and must not run on a
    // shorter log. The clear counts as an entry of its own, which makes nine with the eight rows.
    ASSERT_EQ(log.size(), 9U);
    EXPECT_EQ(log[0], "[CLEAR]");
    EXPECT_EQ(log[1], "                           JESUS CHRIST");
    EXPECT_EQ(log[2], "                     IS OUR LORD, AND SAVIOUR..");
    EXPECT_EQ(log[3], std::string(24, ' ') + "THE PEWSCRAMBLE TEAM");
    EXPECT_EQ(log[4], "                     " + std::string(26, '*'));
    EXPECT_EQ(log[5], "                        NOTE...");
    EXPECT_EQ(log[6], "                        THERE'S SOMETHING");
    EXPECT_EQ(log[7], "                        IN THE FIREPLACE");
    EXPECT_EQ(log[8], "");
    EXPECT_EQ(t.console.pauseSteps(), 0);
}

// Noun and square must both match: DOOR in the hallway and DOORS in the east den each fall back to
// the plain refusal.
TEST(Break, OnlyTheSlidingDoorGetsAWarning) {
    expectReplies(handleBreak, {
                                   {"DOOR", squares::denEast, "*", {"LET'S NOT GET VIOLENT!"}},
                                   {"DOOR", squares::hallway, "*", {"YOU CAN'T"}},
                                   {"DOORS", squares::denEast, "*", {"YOU CAN'T"}},
                               });
}

class PlayFlow : public GameFixture {};

// Goes through the whole game, so the key revealed by the handler must also turn up in the list of
// the next LOOK, ahead of the piano and joined to it by a dash.
TEST_F(PlayFlow, TheFallenKeyLiesInTheGuestRoom) {
    placeAt(squares::guestRoom);
    play({"PLAY MOZART", "LOOK"});
    const Lines look = replyTo("LOOK");
    ASSERT_GE(look.size(), 3U);
    EXPECT_EQ(look[2], "YOU SEE-A SMALL SILVER KEY-A BEAUTIFUL PIAN0.");
}

} // namespace
} // namespace pewscramble::test
