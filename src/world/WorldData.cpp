#include "world/WorldData.h"

#include <charconv>

namespace pewscramble {

const std::array<std::string_view, 23> worldDataLines = {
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
};

void WorldDataReader::rewindData() {
    line_ = 0;
    pos_ = 0;
    atItemStart_ = true;
}

std::string WorldDataReader::readItem() {
    // Behind the last item of a line the next item is the first of the next
    // line. Past the last line every read gives the empty text.
    if (line_ < lines_.size() && !atItemStart_ && pos_ >= lines_[line_].size()) {
        ++line_;
        pos_ = 0;
    }
    atItemStart_ = false;
    if (line_ >= lines_.size()) {
        return {};
    }
    const std::string_view text = lines_[line_];
    auto isSkippable = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    while (pos_ < text.size() && isSkippable(text[pos_])) {
        ++pos_;
    }
    std::string item;
    if (pos_ < text.size() && text[pos_] == '"') {
        const auto close = text.find('"', pos_ + 1);
        const auto end = close == std::string_view::npos ? text.size() : close;
        item = std::string(text.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end == text.size() ? end : end + 1;
        // Whatever stands between the closing quote and the next comma is dropped.
        const auto comma = text.find(',', pos_);
        pos_ = comma == std::string_view::npos ? text.size() : comma;
    } else {
        const auto comma = text.find(',', pos_);
        const auto end = comma == std::string_view::npos ? text.size() : comma;
        item = std::string(text.substr(pos_, end - pos_));
        pos_ = end;
        while (!item.empty() && item.back() == ' ') {
            item.pop_back();
        }
    }
    if (pos_ < text.size()) {
        ++pos_; // the comma
        // A comma at the very end of a line leaves one empty item behind it.
        if (pos_ == text.size()) {
            atItemStart_ = true;
        }
    }
    return item;
}

int WorldDataReader::readNumber() {
    const std::string item = readItem();
    int value = 0;
    std::from_chars(item.data(), item.data() + item.size(), value);
    return value;
}

} // namespace pewscramble
