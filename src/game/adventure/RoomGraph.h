#pragma once
// The adventure's fixed room graph: four rows of three rooms along +z, room 3k in the middle
// of row k with 3k+1 on its -x side and 3k+2 on its +x side, joined by seventeen doors.
// The door table below is the one statement of it: the map builder places each door and
// its wall gap from it, and the scene manager hands each room its doors and tells each door
// its orientation from it.
#include <array>
#include <cstddef>
#include <vector>

namespace game {

class RoomGraph {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 3;
    static constexpr int kRooms = kRows * kColumns;
    static constexpr int kDoors = 17;

    /// Door d joins rooms a and b (a < b) and is the `inA`-th door of a's door list and the
    /// `inB`-th of b's (the order in which a room lists its doors is the order its walks
    /// choose among them).
    struct Door {
        int a, b;
        int inA, inB;
    };
    static constexpr std::array<Door, kDoors> kDoorTable = {{
        {0, 3, 0, 2},
        {0, 1, 1, 0},
        {0, 2, 2, 0},
        {1, 4, 1, 2},
        {2, 5, 1, 2},
        {3, 6, 0, 2},
        {3, 4, 3, 0},
        {3, 5, 1, 0},
        {4, 7, 1, 2},
        {5, 8, 1, 2},
        {6, 9, 0, 0},
        {6, 7, 3, 0},
        {6, 8, 1, 0},
        {7, 10, 1, 0},
        {8, 11, 1, 0},
        {9, 10, 1, 1},
        {9, 11, 2, 1},
    }};

    static int Row(int room) { return room / kColumns; }
    static int Column(int room) { return room % kColumns; }
    /// A door between rows stands in a wall along x: the hero crosses it along z.
    static bool Horizontal(int door) {
        const Door& d = kDoorTable[static_cast<size_t>(door)];
        return Row(d.b) != Row(d.a);
    }
    /// The doors of a room, in its list's order.
    static std::vector<int> DoorsOf(int room);
    /// The door joining two rooms; -1 when none does.
    static int DoorBetween(int a, int b);
};

}  // namespace game
