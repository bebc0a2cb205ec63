/*
 * Checks how the message printer splits a message into rows of 80 characters. Each case runs
 * runMessagePrinter on a console that keeps the pieces it is handed, then compares them in order
 * and by the call used: print for a piece that fills all 80 columns, printLine for a shorter one.
 */
#include "console/MessagePrinter.h"

#include "support/ScriptConsole.h"

#include <gtest/gtest.h>
#include <vector>

namespace pewscramble {
namespace {

// Records which of print and printLine each piece went through.
class PieceConsole : public test::ScriptConsole {
  public:
    // Neither override calls the base class, so the pieces end up in this list alone.
    void print(std::string_view text) override { pieces.push_back("print:" + std::string(text)); }
    void printLine(std::string_view text) override {
        pieces.push_back("line:" + std::string(text));
    }
    std::vector<std::string> pieces;
};

std::string letters(std::size_t n, char c = 'A') {
    return std::string(n, c);
}

TEST(MessagePrinter, BreaksAtBlanksAsInTheWorkedExamples) {
    const std::string recover = "OF COURSE... YOU DID RECOVER!!  HOWEVER, IT WAS CONSIDERABLY "
                                "LATER AND YOU WERE TERRIBLY LATE FOR CHURCH.";
    const std::string bed = "AND THE BED LOOKED SOOOO VERY COMFORTABLE THAT YOU LAID DOWN AND "
                            "FELL FAST ASLEEP.";
    const std::string garage = "YOU SEE-A LOT OF JUNK .. A GARAGE DOOR .. AND A BUTTON FOR THE "
                               "GARAGE DOOR OPENER.-A CEILING LIGHT.";
    struct Case {
        std::string message;
        std::vector<std::string> pieces;
    };
    // "I DON'T KNOW WHAT A " is 20 characters and 61 letters would make 81, so that word moves
    // down whole. One blank right after a full row is dropped: 80 letters, two blanks and B leave
    // " B" for the second row.
    const Case cases[] = {
        {recover, {"print:" + recover.substr(0, 80), "line:TERRIBLY LATE FOR CHURCH."}},
        {bed, {"line:" + bed.substr(0, 75), "line:ASLEEP."}},
        {"I DON'T KNOW WHAT A " + letters(61) + " IS",
         {"line:I DON'T KNOW WHAT A ", "line:" + letters(61) + " IS"}},
        {letters(79) + " " + letters(10, 'B'),
         {"print:" + letters(79) + " ", "line:" + letters(10, 'B')}},
        {letters(80) + "  B", {"print:" + letters(80), "line: B"}},
        {"", {"line:"}},
        {letters(80), {"print:" + letters(80)}},
        {letters(80) + " ", {"print:" + letters(80), "line:"}},
        {garage, {"line:" + garage.substr(0, 75), "line:" + garage.substr(75)}},
        // A word longer than a row is cut after its 80th character.
        {letters(200), {"print:" + letters(80), "print:" + letters(80), "line:" + letters(40)}},
        {"X " + letters(100), {"line:X ", "print:" + letters(80), "line:" + letters(20)}},
    };
    for (const auto& c : cases) {
        PieceConsole console;
        // The printer works on a copy, so the failure text shows the message as the table has it.
        std::string message = c.message;
        runMessagePrinter(console, message);
        EXPECT_EQ(console.pieces, c.pieces) << c.message;
    }
}

} // namespace
} // namespace pewscramble
