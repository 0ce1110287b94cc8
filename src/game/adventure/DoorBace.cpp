/*
 * Links a door to its two rooms and turns the hero's walk through the frame into a change of room.
 * Awake records the obstacle and closed position, which Start and the sliding door build on, while
 * rooms announce themselves through SetRoom. OnTriggerExit then compares sides of the leaf to
 * decide whether the run moves on.
 */
#include "game/adventure/DoorBace.h"

#include "game/adventure/AdModeManager.h"
#include "game/adventure/RoomBace.h"
#include "game/control/PlayerManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"

namespace game {

RR_REGISTER_COMPONENT(DoorBace);

DoorBace::~DoorBace() = default;

void DoorBace::SetRoom(RoomBace* room) {
    if (!room1)
        room1 = room;
    else
        room2 = room;
}

void DoorBace::Awake() {
    obstacle = GetComponent<platform::NavMeshObstacle>();
    defultPos = transform().position();
}

void DoorBace::Start() {
    platform::Node* leaf = door.Get();
    if (!leaf) return;
    auto* box = GetComponent<platform::BoxCollider>();
    auto* leafBox = leaf->gameObject().GetComponent<platform::BoxCollider>();
    if (box && leafBox) {
        box->size = leafBox->size;
        box->center = leafBox->center;
    }
    auto* leafObstacle = leaf->gameObject().GetComponent<platform::NavMeshObstacle>();
    if (platform::NavMeshObstacle* o = obstacle.Get(); o && leafObstacle) {
        o->size = leafObstacle->size;
        o->center = leafObstacle->center;
    }
    // Switched off after its size has been copied, so that the frame's obstacle alone decides
    // whether agents can pass.
    if (leafObstacle) leafObstacle->SetEnabled(false);
}

void DoorBace::OnTriggerExit(platform::Collider& other) {
    PlayerManager* pm = PlayerManager::Instance();
    AdModeManager* ad = AdModeManager::Instance();
    UnitBace* hero = pm ? pm->Hero() : nullptr;
    if (!hero || hero->col != &other || !ad || ad->QuestStatus() != QuestStatus::next) return;
    platform::Node* leaf = door.Get();
    RoomBace* far = ad->nowRoom == room1.Get() ? room2.Get() : room1.Get();
    if (!leaf || !far) return;
    const platform::Vec3 heroPos = hero->transform().position();
    const platform::Vec3 leafPos = leaf->position();
    const platform::Vec3 roomPos = far->transform().position();
    // Signed distances from the leaf along the crossing axis; equal signs mean the same side. With
    // the leaf at z 10 and the far room at z 18, a hero at z 11 gives 1 and 8 and has crossed,
    // while z 9 gives -1 and stays.
    const float h = horizontalDoor ? heroPos.z - leafPos.z : heroPos.x - leafPos.x;
    const float r = horizontalDoor ? roomPos.z - leafPos.z : roomPos.x - leafPos.x;
    if ((h >= 0 && r >= 0) || (h <= 0 && r <= 0)) {
        ad->nowRoom = far;
        ad->SetQuestStatus(QuestStatus::battle);
    }
}

}  // namespace game
