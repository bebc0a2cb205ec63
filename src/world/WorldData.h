#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace pewscramble {

// The house as the game stores it: lines of comma-separated items.
inline constexpr auto worldDataLines = std::to_array<std::string_view>({
    " THE ENTRANCE HALLWAY,THE OFFICE AREA,THE DINING ROOM,A DARK ROOM,THE KITCHEN,THE EAST "
    "SIDE OF A LARGE DEN ",
    " THE WEST SIDE OF A LARGE DEN,THE EAST SIDE OF A HALLWAY,THE WEST SIDE OF A HALLWAY,THE "
    "GUEST ROOM,A PITCH BLACK ROOM,THE BATHROOM,THE MASTER BEDROOM",
    " GET,A,TAK,A,DRO,B,PUT,B,LOO,C,EXA,C,OPE,D,ATT,E,APP,F,PUS,G,PRE,G,PLA,H,FLU,I,REA,J,BRE,K,"
    "SWI,L,SIT,M,USE,N,EAT,O,DRI,P",
    " WIR,ABCE,COF,ABCP,FIR,CD,NOT,ABJ,COM,C,DOO,CDK,CAB,DC,DES,CD,FLA,ABCN,PIA,CH,KEY,ABC,BUT,CG,"
    "BAN,ABCF,LIG,L,MON,CJ,DRA,CD,DON,ABCO,BOX,CN,TEL,CN,CUP,ABC,TAB,C,BIB,ABCDJ,MOZ,H,COU,CM,DOW,"
    "M,BAR,CG,TOI,ICM,JUN,C,SIN,C,BAT,C,MIR,C,LIT,C,DUC,C,ROO,C",
    " ******0101,******0101,**E***0112,******0101",
    " ******0101,N*****0113,NSEW**0109,*S****0111",
    " ******0101,******0101,N*EW**0108,*S****0110",
    " ******0101,N*E***0101,*SEW**0107,******0101",
    " ******0101,**EW**0102,**EW**0106,******0101",
    " N*****0104,N**W**0103,*S*W**0105,******0101",
    " 2,4,,,3,4,, ",
    " 2,2,A K-MART FLASHLIGHT..,FLASHLIGHT,4,3,, ",
    " 1,3,,*,5,2,,MONITOR",
    " 6,3,A FRESH CUP OF COFFEE,CUP,4,3,A FIREPLACE,FIREPLACE",
    " 5,2,A VERY NICE COMPUTER,COMPUTER,4,2,A BOLTED DOOR,DOOR",
    " 1,3,YOU KNOW...THE USUAL THINGS,CABINET,2,4,,",
    " 3,4,A BEAUTIFUL PIAN0,PIANO,6,1, ,BUTTON",
    " 6,1, A CEILING LIGHT,LIGHT,6,3,SOME DONUTS,DONUTS",
    " 5,3,A KITTY LITTER BOX,LITTER,5,3,A TELEPHONE,TELEPHONE",
    " 6,2,,BIBLE",
    " 6,2,A DINING TABLE,TABLE",
    " 5,3,A SLIDING GLASS DOOR,DOOR,4,3,A NICE COUCH,COUCH",
    " 6,2,A DOOR TO THE SOUTH,DOOR",
});

// The lines of the world data that each table starts on, counted from 0: the
// room names, then a line of verbs, a line of nouns, the map a column a line
// and the objects to the end.
namespace dataLines {
inline constexpr std::size_t roomNames = 0;
inline constexpr std::size_t verbs = 2;
inline constexpr std::size_t nouns = 3;
inline constexpr std::size_t map = 4;
inline constexpr std::size_t objects = 10;
} // namespace dataLines

// How many items the reader finds on a line: one more than its commas, not
// counting those inside a double-quoted item.
constexpr int itemsOn(std::string_view line) {
    enum class At { itemStart, plain, quoted } at = At::itemStart;
    int items = 1;
    for (const char c : line) {
        if (at == At::quoted) {
            at = c == '"' ? At::plain : At::quoted;
        } else if (c == ',') {
            ++items;
            at = At::itemStart;
        } else if (at == At::itemStart && c == '"') {
            at = At::quoted;
        } else if (at == At::itemStart && c != ' ' && c != '\t' && c != '\n') {
            at = At::plain;
        }
    }
    return items;
}

// The items on the world data's lines first to end (not included).
constexpr int itemsOnLines(std::size_t first, std::size_t end) {
    int items = 0;
    for (std::size_t line = first; line < end; ++line) {
        items += itemsOn(worldDataLines.at(line));
    }
    return items;
}

// Reads the world data item by item, like a tape with a rewind button.
// An item runs to the next comma or the end of its line; leading blanks,
// tabs and line feeds are skipped and trailing blanks dropped; an item that
// starts with a double quote runs to the next double quote.
class WorldDataReader {
  public:
    explicit WorldDataReader(std::span<const std::string_view> lines = worldDataLines)
        : lines_(lines) {}

    void rewindData();
    std::string readItem();
    int readNumber();

  private:
    std::span<const std::string_view> lines_;
    std::size_t line_ = 0;
    std::size_t pos_ = 0;
    bool atItemStart_ = true;
};

} // namespace pewscramble
