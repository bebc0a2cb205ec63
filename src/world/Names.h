#pragma once

#include <cstddef>

namespace pewscramble {

// A square of the house: column 1..6 west to east, row 1..4 south to north.
struct Square {
    int column = 0;
    int row = 0;

    constexpr Square() = default;
    // Explicit: a square is written as a name or as Square{column, row},
    // never as two bare numbers.
    constexpr explicit Square(int column_, int row_) : column(column_), row(row_) {}

    friend bool operator==(const Square&, const Square&) = default;
};

// Every square a rule of the game mentions, with the room the world data puts
// there.
namespace squares {
inline constexpr Square bathroom{1, 3};
inline constexpr Square masterBedroom{2, 2};
inline constexpr Square westHallway{2, 3};
inline constexpr Square blackRoom{2, 4}; // pitch black until the flashlight is on
inline constexpr Square eastHallway{3, 3};
inline constexpr Square guestRoom{3, 4};
inline constexpr Square hallway{4, 2}; // the entrance hallway, where every game starts
inline constexpr Square denWest{4, 3};
inline constexpr Square office{5, 2};
inline constexpr Square denEast{5, 3};
inline constexpr Square garage{6, 1}; // "a dark room" until its light is switched on
// North of the garage: the room whose door to the south leads into it.
inline constexpr Square garageDoorRoom{garage.column, garage.row + 1};
inline constexpr Square diningRoom = garageDoorRoom;
inline constexpr Square kitchen{6, 3};
// South of the garage, off the map: the way out.
inline constexpr Square outside{garage.column, garage.row - 1};
// Where an object is while the player carries it.
inline constexpr Square carried{-1, -1};
} // namespace squares

// The 23 objects of the world data, in its order (object 1 first). Those
// without a description or noun word at the start are hidden until a puzzle
// step reveals them.
enum class ObjectId : std::size_t {
    desk = 1,   // hidden: the blue room's desk
    key,        // hidden: falls out of the piano
    flashlight, // in the master bedroom
    note,       // hidden: in the fireplace
    bandaid,    // hidden: in the bathroom cabinet
    monitor,
    cup,
    fireplace,
    computer,
    boltedDoor, // the entrance hallway's front door
    cabinet,
    wire, // hidden: in the blue room's drawer
    piano,
    button, // the garage's junk, door and button
    ceilingLight,
    donuts,
    litterBox,
    telephone,
    bible,
    table,
    slidingDoor,
    couch,
    southDoor, // the dining room's door to the south
};

} // namespace pewscramble
