#pragma once
// A door between two rooms, on the door frame: the frame's own box collider is the trigger
// volume the hero walks through, its navigation obstacle blocks agents while the door is
// shut, and `door` is the leaf.
//
// Exit rule: when the hero's collider leaves the volume while the run is between rooms
// (status next), the hero has entered the far room if it stands on that room's side of
// the leaf, on z for a horizontal door and on x otherwise (the leaf's plane counts as
// either side); that room becomes current and its fight starts. Anyone else leaving, or
// the hero leaving at any other time or back into the room it came from, changes nothing.
//
// A plain door never moves (OpenDoor and CloseDoor do nothing); on its first frame the
// frame takes the leaf's collider and obstacle sizes and the leaf's own obstacle is
// switched off. DoorMove is the sliding door.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace platform {
class NavMeshObstacle;
class Node;
}  // namespace platform

namespace game {

class RoomBace;

class DoorBace : public platform::Component {
public:
    ~DoorBace() override;

    platform::Ref<platform::Node> door;  // scene data: the leaf
    platform::Ref<RoomBace> room1;
    platform::Ref<RoomBace> room2;
    float speed = 1;                                    // sliding speed factor
    platform::Ref<platform::NavMeshObstacle> obstacle;  // the frame's own (Awake)
    platform::Vec3 defultPos;     // the frame's world position when created: closed
    bool horizontalDoor = false;  // in a wall along x: the hero crosses it along z

    /// The first call sets room1, every later one room2.
    void SetRoom(RoomBace* room);
    virtual void OpenDoor() {}
    virtual void CloseDoor() {}

    void Awake() override;
    void Start() override;
    void OnTriggerExit(platform::Collider& other) override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("door", &DoorBace::door)
            .Field("speed", &DoorBace::speed)
            .Field("horizontalDoor", &DoorBace::horizontalDoor);
    }
};

}  // namespace game
