#include "console/ColumnModel.h"
#include "console/FunctionKeyTraps.h"
#include "console/LineFields.h"
#include "console/NumberFormat.h"

#include <gtest/gtest.h>
#include <vector>

namespace pewscramble {
namespace {

TEST(FormatUsing, RoundsHalfUpAndRightAligns) {
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {7.5F, " 7.50"},     {12.345F, "12.35"}, {3.25F, " 3.25"},     {16.0F, "16.00"},
        {0.0F, " 0.00"},     {0.004F, " 0.00"},  {0.005F, " 0.01"},    {99.994F, "99.99"},
        {99.995F, "100.00"}, {710.0F, "710.00"}, {1234.5F, "1234.50"}, {-1.5F, "-1.50"},
        {-12.5F, "-12.50"},  {1.25F, " 1.25"},   {9.999F, "10.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatUsing("##.##", c.value), c.shown) << c.value;
    }
}

TEST(LineField, FollowsTheFieldRules) {
    struct Case {
        const char* typed;
        std::optional<std::string> field;
    };
    const Case cases[] = {
        {"OPEN DOOR", "OPEN DOOR"},
        {"   OPEN DOOR   ", "OPEN DOOR"},
        {"", ""},
        {"     ", ""},
        {"GET, NOTE", std::nullopt},
        {"GET,", std::nullopt},
        {",", std::nullopt},
        {"\"GET, NOTE\"", "GET, NOTE"},
        {"\" A \"  ", " A "},
        {"\"ABC\" DEF", std::nullopt},
        {"\"UNCLOSED, QUOTE", "UNCLOSED, QUOTE"},
        {"A\"B", "A\"B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lineField(c.typed), c.field) << '[' << c.typed << ']';
    }
}

TEST(ColumnModel, WrapsOnlyWhenTheEightyFirstCharacterComes) {
    ColumnModel columns;
    const std::string eighty(80, 'X');
    EXPECT_EQ(columns.put(eighty), eighty);
    EXPECT_EQ(columns.column(), 81);
    EXPECT_EQ(columns.lineEnd(), "\n"); // no empty row after a full one
    EXPECT_EQ(columns.put(std::string(81, 'Y')), std::string(80, 'Y') + "\nY");
    EXPECT_EQ(columns.column(), 2);
    columns.home();
    EXPECT_EQ(columns.column(), 1);
}

TEST(FunctionKeyTraps, PendingHandlersRunOnceInKeyOrderAndOnlyWhenEnabled) {
    FunctionKeyTraps traps;
    std::vector<int> ran;
    for (int key = 1; key <= 3; ++key) {
        traps.trap(key, [&ran, key] { ran.push_back(key); });
    }
    EXPECT_FALSE(traps.press(1)); // not enabled yet: no effect
    traps.enable(1);
    traps.enable(3);
    EXPECT_TRUE(traps.press(3));
    EXPECT_TRUE(traps.press(1));
    EXPECT_TRUE(traps.press(1));
    EXPECT_FALSE(traps.press(2));
    EXPECT_FALSE(traps.press(4));
    traps.runPending();
    traps.runPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(FunctionKeyTraps, AHandlerThatPrintsDoesNotRunHandlersAgain) {
    FunctionKeyTraps traps;
    int runs = 0;
    traps.enable(1);
    traps.trap(1, [&] {
        ++runs;
        traps.press(1);     // pressed again while the handler runs
        traps.runPending(); // a print inside the handler
    });
    traps.press(1);
    traps.runPending();
    EXPECT_EQ(runs, 1);
    traps.runPending();
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace pewscramble
