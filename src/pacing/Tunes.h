#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace pewscramble::tunes {

// A tune of the game: the caption that names it for a player who cannot
// hear it, and its phrases in the music macro language, each played by a
// call of its own between lines of its ending's screen. A phrase after the
// first relies on the octave and tempo the first sets.
template <std::size_t phraseCount = 1> struct Tune {
    std::string_view caption;
    std::array<std::string_view, phraseCount> phrases;
};

inline constexpr Tune<> bleedTune = {
    "The passing-out tune",
    {"O3 T200 L4;B-;O4;F;D;C;ML L4;O3;B-;MN P15 O4;L8;G;F;D;L4;F;L2;C;P50"}};
inline constexpr Tune<> bedTune = {
    "The bedroom tune", {"O3 T120 L6;D;L14;D;L2;F;L6;D;L14;D;L2;F;L8;D;F;L4;B-;A;G;G;F;P50"}};
inline constexpr Tune<> garageFireTune = {
    "The garage fire tune", {"O3 T240 L8;C;C;L4;E;F;L4;A;L2;G;L8;C;C;L4;A;L2;G;L4;E;L2;F;P50"}};
inline constexpr Tune<> sitTune = {
    "The couch tune",
    {"O3 T180 ML L4;D;MN L8;F;O4;L4;D;L2;C;O3;L4;B-;L4;ML D;L8;F;MN L4;B-;L2;A;P50"}};
inline constexpr Tune<9> jellyTune = {"The jelly donut tune",
                                      {"O3 T240 L4;G;G", "L4;E;E", "L4;D;D", "L6;D;E;F#", "L4;G;G",
                                       "L4;E;E", "L4;D;D", "L6;D;E;F#", "L1;G"}};
inline constexpr Tune<> bibleTune = {
    "The forgotten Bible tune",
    {"O3 T240 L8;D;L4;F;F;F;D;L2;F;P8;MS L2;G;L8;G;MN L4;G;E-;L2;G;P50"}};
inline constexpr Tune<> monsterTune = {
    "The monster's tune", {"O3 T180 L4;C#;D;E;L2;F#;P20;L4;G;L4;F#;P20;L8;E;L4;D;C#;L1;D;P50"}};
inline constexpr Tune<> timeOutTune = {"The time-out tune",
                                       {"O3 T120 L8;C;P60;L16;C;L8;E;L16;E;L8;F;P16;L4;G;P50"}};
inline constexpr Tune<4> winTune = {"The winning tune",
                                    {
                                        "O3 T255 L4;E;F;L2;G;L4;G;G;L2;A;L4;G;F;L1;E;P2",
                                        "L4;E;F;L2;G;L4;G;G;L2;A;L4;G;E;L1;D;P2",
                                        "L4;G;G;L2;O4;C;L4;C;C;L2;C;L4;D;C;L1;O3;A;P2",
                                        "L4;O4;C;O3;A;L2;G;L4;C;D;L2;E;L4;D;D;L1;C;P2",
                                    }};

// The litter-box collapse is no tune but falling tones (pacing/Sound.cpp)
// and then this low note; its caption names the two.
inline constexpr std::string_view collapseCaption = "Falling tones and a low note";
inline constexpr std::string_view lowNote = "O1 T240 L2;E;P50";

} // namespace pewscramble::tunes
