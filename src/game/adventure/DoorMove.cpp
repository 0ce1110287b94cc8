/*
 * Slides a door leaf between its closed and sunken positions. OpenDoor and CloseDoor just raise a
 * flag, and FixedUpdate moves the leaf until it is close enough to snap, then clears that flag.
 * Start must have set the target from the position and obstacle found in Awake.
 */
#include "game/adventure/DoorMove.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshObstacle.h"

namespace game {

RR_REGISTER_COMPONENT(DoorMove);

namespace {
constexpr float kOpenSnap = 3.0f;    // units from the open position where the leaf jumps
constexpr float kCloseSnap = 0.02f;  // units from the closed position
}  // namespace

DoorMove::~DoorMove() = default;

void DoorMove::Start() {
    if (moveWay != MoveWay::down) return;
    const platform::NavMeshObstacle* o = obstacle.Get();
    // The absolute value keeps a negative size from raising the leaf. A height of 4 with the frame
    // at y 0 gives a target y of -4.1.
    const float h = o ? std::fabs(o->size.y) : 0.0f;
    targetPos = {defultPos.x, defultPos.y - h - 0.1f, defultPos.z};
}

void DoorMove::OpenDoor() { open = true; }

void DoorMove::CloseDoor() {
    close = true;
    if (platform::NavMeshObstacle* o = obstacle.Get()) o->SetEnabled(true);
}

void DoorMove::FixedUpdate() {
    platform::Node* leaf = door.Get();
    if (!leaf) return;
    const float t = platform::Time::deltaTime() * speed;
    if (open) {
        const platform::Vec3 p = leaf->position();
        // Covering a share of the remaining distance slows down without arriving, so a snap has to
        // end the slide. A leaf only 2.1 above its target is already within 3 and opens in a
        // single step.
        if (platform::Vec3::Distance(p, targetPos) > kOpenSnap) {
            leaf->SetPosition(platform::Vec3::Lerp(p, targetPos, t));
        } else {
            leaf->SetPosition(targetPos);
            open = false;
            if (platform::NavMeshObstacle* o = obstacle.Get()) o->SetEnabled(false);
        }
        return;
    }
    if (close) {
        const platform::Vec3 p = leaf->position();
        if (platform::Vec3::Distance(p, defultPos) > kCloseSnap) {
            leaf->SetPosition(platform::Vec3::Lerp(p, defultPos, t));
        } else {
            leaf->SetPosition(defultPos);
            close = false;
        }
    }
}

}  // namespace game
