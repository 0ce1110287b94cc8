#pragma once
// A room of the adventure map: its doors, its monster spawn points and the callbacks that
// start and stop the field items inside it.
//
// The scene manager fills `doorList` from the room graph (unless the scene data already
// did) and then calls Init once per room, in room order; Init makes every door claim the
// room, so a door's room1 is the first of its two rooms in that order. Init appends the
// spawn points each time it runs.
//
// OpenDoor / CloseDoor act on every door of the list and play one door sound 0.1 s later,
// whatever the number of doors.
#include <vector>

#include "game/adventure/RoomCallback.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace game {

class DoorBace;

class RoomBace : public platform::Component {
public:
    ~RoomBace() override;

    std::vector<platform::Ref<DoorBace>> doorList;         // scene data or the room graph
    platform::Ref<platform::Node> spawnGroup;              // scene data: parent of the spawn points
    std::vector<platform::Ref<platform::Node>> spawnList;  // children of spawnGroup (Init)
    platform::Node* trs = nullptr;                         // own node (Init): centre and facing
    RoomCallback onAbleItems;                              // the room's fight starts
    RoomCallback onDisableItems;                           // the room is cleared

    /// Spawn points from spawnGroup (appended), own node, and every door claims this room.
    void Init();
    void OpenDoor();
    void CloseDoor();
    void AbleItems() { onAbleItems(); }
    void DisableItems() { onDisableItems(); }
    /// The door sound (run as the delayed call "PlayVoice").
    void PlayVoice();

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("doorList", &RoomBace::doorList).Field("spawnGroup", &RoomBace::spawnGroup);
    }
};

}  // namespace game
