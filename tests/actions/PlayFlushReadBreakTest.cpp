#include "HandlerScene.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

struct Case {
    std::string noun;
    int column, row;
    std::string carried; // "*" for nothing
    Lines reply;
};

// Runs every case on a fresh game and checks the reply; the handler must
// hand back to the dispatcher.
void expectReplies(HandlerScene::Handler handler, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        HandlerScene t(c.column, c.row);
        t.carry(c.carried);
        EXPECT_EQ(t.run(handler, c.noun), std::nullopt) << c.noun;
        EXPECT_EQ(t.log(), c.reply) << c.noun << " at " << c.column << "," << c.row;
    }
}

TEST(Play, RepliesByNounAndSquare) {
    expectReplies(handlePlay, {
                                  {"PIANO", 3, 4, "*", {"I DON'T KNOW WHAT TO PLAY"}},
                                  {"PIANO", 5, 3, "*", {"I DON'T KNOW HOW TO PLAY THAT."}},
                                  {"MOZART", 5, 3, "*", {"YOU'LL NEED A PIANO."}},
                                  {"MOZ", 3, 4, "*", {"I DON'T KNOW HOW TO PLAY THAT."}},
                                  {"MOZARTS", 3, 4, "*", {"I DON'T KNOW HOW TO PLAY THAT."}},
                              });
}

TEST(Play, MozartDropsTheKeyOnce) {
    HandlerScene t(3, 4);
    EXPECT_EQ(t.run(handlePlay, "MOZART"), std::nullopt);
    EXPECT_EQ(t.state().keyFallen, 1);
    EXPECT_EQ(t.world().object(ObjectId::key).objDesc, "A SMALL SILVER KEY");
    EXPECT_EQ(t.world().object(ObjectId::key).objNoun, "KEY");
    // Taken away, the key does not come back with a second play.
    t.world().object(ObjectId::key) = {-1, -1, "A SMALL SILVER KEY", "KEY"};
    t.run(handlePlay, "MOZART");
    EXPECT_EQ(t.log(),
              (Lines{"THAT WAS NICE....BUT SOMETHING FELL !!", "I THINK YOU'VE PLAYED ENOUGH."}));
    EXPECT_EQ(t.world().object(ObjectId::key).objCol, -1);
}

TEST(Flush, SameJokeEverywhere) {
    const Lines joke{"YOU CAN REALLY WASTE TIME", "CAN'T YOU."};
    expectReplies(handleFlush, {{"TOILET", 1, 3, "*", joke}, {"TOILETS", 4, 2, "*", joke}});
}

TEST(Read, RepliesByNounSquareAndInventory) {
    expectReplies(handleRead,
                  {
                      {"MONITOR", 4, 2, "*", {"I DON'T SEE A MONITOR"}},
                      {"NOTE", 4, 3, "*", {"YOU DON'T HAVE A NOTE"}},
                      {"NOTE",
                       1,
                       1,
                       "NOTE",
                       {"", "IT SAYS 'YOU NEED TO PRACTICE", "          YOUR MOZART PIECE'", ""}},
                      {"BIBLE", 6, 2, "*", {"YOU DON'T HAVE ONE"}},
                      {"BIBLE", 2, 4, "BIBLE", {"A NOTE FROM YOUR PASTOR SAYS-   'DON'T BE LATE'"}},
                      {"BIBLES", 2, 4, "BIBLE", {"YOU REALLY DON'T HAVE TIME"}},
                      {"NOTEBOOK", 2, 4, "NOTE", {"YOU REALLY DON'T HAVE TIME"}},
                  });
}

TEST(Read, MonitorClearsTheScreenForItsHint) {
    HandlerScene t(5, 2);
    EXPECT_EQ(t.run(handleRead, "MONITOR"), std::nullopt);
    const Lines& log = t.log();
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

TEST(Break, OnlyTheSlidingDoorGetsAWarning) {
    expectReplies(handleBreak, {
                                   {"DOOR", 5, 3, "*", {"LET'S NOT GET VIOLENT!"}},
                                   {"DOOR", 4, 2, "*", {"YOU CAN'T"}},
                                   {"DOORS", 5, 3, "*", {"YOU CAN'T"}},
                               });
}

class PlayFlow : public GameFixture {};

TEST_F(PlayFlow, TheFallenKeyLiesInTheGuestRoom) {
    placeAt(3, 4);
    play({"PLAY MOZART", "LOOK"});
    const Lines look = replyTo("LOOK");
    ASSERT_GE(look.size(), 3U);
    EXPECT_EQ(look[2], "YOU SEE-A SMALL SILVER KEY-A BEAUTIFUL PIAN0.");
}

} // namespace
} // namespace pewscramble::test
