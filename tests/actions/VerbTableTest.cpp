#include "actions/VerbTable.h"

#include "world/WorldTables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace pewscramble {
namespace {

// The world data's verb and noun lines name verb codes by letter; the verb
// table gives each code its handler. A code on one side only is a verb that
// does nothing, or a handler no command reaches.
TEST(VerbTable, EveryCodeOfTheDataHasOneHandlerAndEveryHandlerACode) {
    WorldDataReader reader;
    WorldTables world;
    loadWorld(reader, world);

    std::set<char> verbCodesOfData;
    for (const VerbEntry& verb : world.verbs) {
        ASSERT_EQ(verb.verbCode.size(), 1U) << verb.verbWord;
        verbCodesOfData.insert(verb.verbCode.front());
    }
    for (const NounEntry& noun : world.nouns) {
        for (const char code : noun.nounVerbs) {
            EXPECT_TRUE(verbCodesOfData.count(code))
                << noun.nounWord << " allows code " << code << ", which no verb has";
        }
    }

    const auto table = verbCodes();
    std::set<char> codesOfTable;
    std::set<VerbHandler> handlers;
    for (const VerbCode& entry : table) {
        EXPECT_TRUE(codesOfTable.insert(entry.code).second) << "code " << entry.code << " twice";
        EXPECT_TRUE(handlers.insert(entry.handler).second)
            << "code " << entry.code << "'s handler has another code";
        EXPECT_EQ(handlerFor(entry.code), entry.handler) << "code " << entry.code;
    }
    EXPECT_EQ(codesOfTable, verbCodesOfData);
    EXPECT_EQ(handlerFor('*'), std::nullopt);
}

} // namespace
} // namespace pewscramble
