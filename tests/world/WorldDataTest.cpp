#include "world/WorldData.h"

#include "world/WorldTables.h"

#include <gtest/gtest.h>

namespace pewscramble {
namespace {

std::vector<std::string> readAll(WorldDataReader& reader, int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(reader.readItem());
    }
    return items;
}

TEST(WorldDataReader, ReadsItemsByTheBlankAndCommaRules) {
    WorldDataReader reader;
    const auto items = readAll(reader, 237);
    struct Case {
        int item; // counted from 1
        std::string text;
    };
    const Case cases[] = {
        {1, "THE ENTRANCE HALLWAY"},
        {6, "THE EAST SIDE OF A LARGE DEN"}, // trailing blank dropped
        {13, "THE MASTER BEDROOM"},
        {14, "GET"},
        {53, "P"},
        {54, "WIR"},
        {121, "C"},
        {122, "******0101"},
        {145, "******0101"},
        {146, "2"},
        {153, ""},                // a blank before the end of line 11
        {200, ""},                // object 14's description: a single blank
        {204, "A CEILING LIGHT"}, // the blank after the comma is skipped
        {237, "DOOR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(items.at(static_cast<std::size_t>(c.item - 1)), c.text) << "item " << c.item;
    }
}

TEST(WorldDataReader, RewindStartsAgainAtTheFirstItem) {
    WorldDataReader reader;
    readAll(reader, 100);
    reader.rewindData();
    EXPECT_EQ(reader.readItem(), "THE ENTRANCE HALLWAY");
}

TEST(WorldDataReader, QuotedItemKeepsBlanksAndCommas) {
    static const std::array<std::string_view, 23> lines = {R"( " A, B " ,C,,)"};
    WorldDataReader reader(lines);
    EXPECT_EQ(reader.readItem(), " A, B ");
    EXPECT_EQ(reader.readItem(), "C");
    EXPECT_EQ(reader.readItem(), "");
    EXPECT_EQ(reader.readItem(), "");
}

class WorldLoad : public ::testing::Test {
  protected:
    void SetUp() override { loadWorld(reader, tables); }
    WorldDataReader reader;
    WorldTables tables;
};

TEST_F(WorldLoad, FillsTheTables) {
    EXPECT_EQ(tables.verbs[0].verbWord, "GET");
    EXPECT_EQ(tables.verbs[19].verbCode, "P");
    EXPECT_EQ(tables.nouns[5].nounWord, "DOO");
    EXPECT_EQ(tables.nouns[5].nounVerbs, "CDK");
    EXPECT_EQ(tables.nouns[33].nounWord, "ROO");
    EXPECT_EQ(tables.mapCell({4, 2}), "N*E***0101");
    EXPECT_EQ(tables.mapCell({6, 1}), "N*****0104");
    EXPECT_EQ(tables.mapCell({1, 3}), "**E***0112");
    EXPECT_EQ(tables.mapCell({6, 0}), "");
    EXPECT_EQ(tables.object(ObjectId::bandaid).objNoun, "*");
    EXPECT_EQ(tables.object(ObjectId::piano).objDesc, "A BEAUTIFUL PIAN0");
    EXPECT_EQ(tables.object(ObjectId::button).objDesc, "");
    EXPECT_EQ(tables.object(ObjectId::ceilingLight).objDesc, "A CEILING LIGHT");
    EXPECT_EQ(tables.object(ObjectId::southDoor).objCol, 6);
    EXPECT_EQ(tables.object(ObjectId::southDoor).objRow, 2);
    EXPECT_EQ(tables.object(ObjectId::southDoor).objNoun, "DOOR");
}

TEST_F(WorldLoad, RoomNameLookupRewindsAndReads) {
    EXPECT_EQ(lookupRoomName(reader, 4), "A DARK ROOM");
    EXPECT_EQ(lookupRoomName(reader, 13), "THE MASTER BEDROOM");
    EXPECT_EQ(lookupRoomName(reader, 0), std::nullopt);
    EXPECT_EQ(lookupRoomName(reader, 14), std::nullopt);
    // The lookup leaves the reader behind item 13.
    EXPECT_EQ(reader.readItem(), "GET");
}

TEST_F(WorldLoad, CellRewritesAndAReloadUndoingThem) {
    tables.mapCell({6, 2}) = "NS*W**01030101";
    rewriteCellExits(tables.mapCell({6, 1}), "NS");
    EXPECT_EQ(tables.mapCell({6, 1}), "NS****0104");
    tables.object(ObjectId::fireplace).objDesc = " AN OPEN FIREPLACE";
    reader.rewindData();
    loadWorld(reader, tables);
    EXPECT_EQ(tables.mapCell({6, 2}), "N**W**0103");
    EXPECT_EQ(tables.mapCell({6, 1}), "N*****0104");
    EXPECT_EQ(tables.object(ObjectId::fireplace).objDesc, "A FIREPLACE");
}

} // namespace
} // namespace pewscramble
