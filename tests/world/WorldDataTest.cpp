#include "world/WorldData.h"

#include "world/WorldTables.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace pewscramble {
namespace {

// Small made-up data, each case read to its end: the reader's rules, and the
// item count the tables' sizes are derived from.
TEST(WorldDataReader, SplitsLinesIntoItems) {
    struct Case {
        std::vector<std::string_view> lines;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {{"A,B"}, {"A", "B"}},
        {{"  A  , \tB\t,\nC "},
         {"A", "B\t", "C"}}, // blanks, tabs, line feeds skipped; blanks dropped
        {{"A,,B"}, {"A", "", "B"}},
        {{" 2,4,, "}, {"2", "4", "", ""}},
        {{"A,B,", "C"}, {"A", "B", "", "C"}}, // a comma at the end leaves an empty item
        {{"A", "B,C"}, {"A", "B", "C"}},      // a line's last item, then the next line
        {{R"( " A, B " ,C)"}, {" A, B ", "C"}},
        {{R"("A"DROPPED,B)"}, {"A", "B"}}, // after the closing quote, up to the comma
        {{R"(X"Y,Z)"}, {R"(X"Y)", "Z"}},   // a quote inside an item is a character
        {{R"("A,B)", "C"}, {"A,B", "C"}},  // an open quote runs to the end of its line
        {{""}, {""}},
    };
    for (const Case& c : cases) {
        WorldDataReader reader(c.lines);
        std::vector<std::string> items;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            items.push_back(reader.readItem());
        }
        EXPECT_EQ(items, c.items) << c.lines.front();
        EXPECT_EQ(reader.readItem(), "") << "past the last line: " << c.lines.front();
        int counted = 0;
        for (const std::string_view line : c.lines) {
            counted += itemsOn(line);
        }
        EXPECT_EQ(counted, static_cast<int>(c.items.size())) << c.lines.front();
    }
}

TEST(WorldDataReader, ReadsNumbersAndRewinds) {
    const std::vector<std::string_view> lines = {" 6,-1,X", "12"};
    WorldDataReader reader(lines);
    EXPECT_EQ(reader.readNumber(), 6);
    EXPECT_EQ(reader.readNumber(), -1);
    EXPECT_EQ(reader.readNumber(), 0); // not a number
    reader.rewindData();
    EXPECT_EQ(reader.readItem(), "6");
}

class WorldLoad : public ::testing::Test {
  protected:
    void SetUp() override { loadWorld(reader, tables); }
    WorldDataReader reader;
    WorldTables tables;
};

// The parser takes the last row whose prefix matches: two rows of one prefix
// would hide one of them.
TEST_F(WorldLoad, VerbAndNounWordsAreDistinctThreeLetterPrefixes) {
    std::set<std::string> verbs;
    for (const VerbEntry& verb : tables.verbs) {
        EXPECT_EQ(verb.verbWord.size(), 3U) << verb.verbWord;
        EXPECT_TRUE(verbs.insert(verb.verbWord).second) << verb.verbWord;
    }
    std::set<std::string> nouns;
    for (const NounEntry& noun : tables.nouns) {
        EXPECT_EQ(noun.nounWord.size(), 3U) << noun.nounWord;
        EXPECT_FALSE(noun.nounVerbs.empty()) << noun.nounWord;
        EXPECT_TRUE(nouns.insert(noun.nounWord).second) << noun.nounWord;
    }
}

TEST_F(WorldLoad, EndsExactlyAtTheLastItem) {
    // Counts off by one would leave items unread or read past the end.
    EXPECT_EQ(reader.readItem(), "");
    EXPECT_NE(tables.objects.back().objNoun, "");
}

TEST_F(WorldLoad, RoomNameLookupRewindsAndReads) {
    WorldDataReader fresh;
    EXPECT_EQ(lookupRoomName(reader, 1), fresh.readItem());
    EXPECT_EQ(lookupRoomName(reader, 0), std::nullopt);
    EXPECT_EQ(lookupRoomName(reader, WorldTables::roomNameCount + 1), std::nullopt);
    // The lookup leaves the reader behind the last room name.
    EXPECT_EQ(reader.readItem(), tables.verbs.front().verbWord);
}

TEST_F(WorldLoad, AReloadUndoesTheGamesRewrites) {
    const WorldTables loaded = tables;
    openExit(tables.mapCell(squares::garageDoorRoom), Exit::south);
    openExit(tables.mapCell(squares::garage), Exit::south);
    tables.object(ObjectId::fireplace).objDesc = " AN OPEN FIREPLACE";
    reader.rewindData();
    loadWorld(reader, tables);
    EXPECT_EQ(tables.mapCell(squares::garageDoorRoom), loaded.mapCell(squares::garageDoorRoom));
    EXPECT_EQ(tables.mapCell(squares::garage), loaded.mapCell(squares::garage));
    EXPECT_EQ(tables.object(ObjectId::fireplace).objDesc,
              loaded.object(ObjectId::fireplace).objDesc);
    EXPECT_EQ(tables.mapCell(squares::outside), ""); // off the map
}

} // namespace
} // namespace pewscramble
