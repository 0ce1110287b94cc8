/*
 * Follows the hero's z alone, with height, distance and snap taken from
 * FollowPlayerAdventureScene, so changing those constants moves both cameras. LateUpdate gets the
 * clamped point from Goal and glides towards it.
 */
#include "game/control/FollowPlayerVetircal.h"

#include "game/control/FollowPlayerAdventureScene.h"
#include "game/control/PlayerManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace game {

RR_REGISTER_COMPONENT(FollowPlayerVetircal);

FollowPlayerVetircal::~FollowPlayerVetircal() = default;

void FollowPlayerVetircal::Awake() {
    trs = &transform();
    // Set in code because the field table loads just the speed.
    zMin = -17;
    zMax = -1;
}

platform::Vec3 FollowPlayerVetircal::Goal(platform::Vec3 heroPos) {
    // The camera travels while the hero's z is between -2 and 14; a hero at 20 would give 5, which
    // is held at -1.
    z = heroPos.z - FollowPlayerAdventureScene::kBack;
    if (z > zMax)
        z = zMax;
    else if (z < zMin)
        z = zMin;
    targetPos = {0, FollowPlayerAdventureScene::kHeight, z};
    return targetPos;
}

void FollowPlayerVetircal::LateUpdate() {
    PlayerManager* pm = PlayerManager::Instance();
    UnitBace* h = pm ? pm->Hero() : nullptr;
    if (!h || !trs) return;
    const platform::Vec3 goal = Goal(h->transform().position());
    const platform::Vec3 at = trs->position();
    if (platform::Vec3::Distance(at, goal) > FollowPlayerAdventureScene::kSnap)
        trs->SetPosition(platform::Vec3::Lerp(at, goal, speed * platform::Time::deltaTime()));
    else
        trs->SetPosition(goal);
}

}  // namespace game
