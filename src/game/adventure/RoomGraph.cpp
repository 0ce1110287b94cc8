#include "game/adventure/RoomGraph.h"

namespace game {

std::vector<int> RoomGraph::DoorsOf(int room) {
    std::vector<int> doors;
    for (int d = 0; d < kDoors; ++d) {
        const Door& e = kDoorTable[static_cast<size_t>(d)];
        const int at = e.a == room ? e.inA : e.b == room ? e.inB : -1;
        if (at < 0) continue;
        if (doors.size() <= static_cast<size_t>(at)) doors.resize(static_cast<size_t>(at) + 1, -1);
        doors[static_cast<size_t>(at)] = d;
    }
    return doors;
}

int RoomGraph::DoorBetween(int a, int b) {
    for (int d = 0; d < kDoors; ++d) {
        const Door& e = kDoorTable[static_cast<size_t>(d)];
        if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) return d;
    }
    return -1;
}

}  // namespace game
