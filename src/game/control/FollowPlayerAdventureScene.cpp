/*
 * Moves the camera node after the hero within a box of limits. LateUpdate passes the hero's
 * position through Goal, which clamps it, and Glide, which moves the node. InRoom, InMap and
 * SetLimits change just the shared limits, so their effect shows from the next LateUpdate as a
 * glide and not a jump. Awake must have stored the node first; without it Init and Glide do
 * nothing.
 */
#include "game/control/FollowPlayerAdventureScene.h"

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/adventure/RoomBace.h"
#include "game/control/PlayerManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace game {

RR_REGISTER_COMPONENT(FollowPlayerAdventureScene);

namespace {
UnitBace* CurrentHero() {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->Hero() : nullptr;
}
}  // namespace

FollowPlayerAdventureScene::~FollowPlayerAdventureScene() = default;

void FollowPlayerAdventureScene::Awake() { trs = &transform(); }

void FollowPlayerAdventureScene::Init() {
    UnitBace* h = CurrentHero();
    if (!h || !trs) return;
    // The limits are not applied here; the following LateUpdate pulls the camera back inside them.
    trs->SetPosition(h->transform().position() + kInitOffset);
}

void FollowPlayerAdventureScene::SetLimits(float xMinValue, float xMaxValue, float zMinValue,
                                           float zMaxValue) {
    xMin = xMinValue;
    xMax = xMaxValue;
    zMin = zMinValue;
    zMax = zMaxValue;
}

void FollowPlayerAdventureScene::InRoom() {
    AdModeManager* ad = AdModeManager::Instance();
    AdSceneManager* sm = AdSceneManager::Instance();
    RoomBace* room = ad ? ad->nowRoom.Get() : nullptr;
    if (!room || !sm) return;
    const platform::Vec3 c = room->transform().position();
    // The manager's room values are offsets from the room's centre: -10 and 5 with a room at z =
    // 40 give 30 to 45. The map values in InMap are used as they are.
    SetLimits(c.x, c.x, sm->CameraZMinRoom + c.z, sm->CameraZMaxRoom + c.z);
}

void FollowPlayerAdventureScene::InMap() {
    if (AdSceneManager* sm = AdSceneManager::Instance())
        SetLimits(sm->CameraXMinMap, sm->CameraXMaxMap, sm->CameraZMinMap, sm->CameraZMaxMap);
}

platform::Vec3 FollowPlayerAdventureScene::Goal(platform::Vec3 heroPos) {
    // The limits bound the camera, not the hero, so the 15 is taken off before clamping: a hero at
    // z = 10 gives -5, which zMin = -3 raises to -3.
    z = heroPos.z - kBack;
    if (z > zMax)
        z = zMax;
    else if (z < zMin)
        z = zMin;
    x = heroPos.x;
    if (x > xMax)
        x = xMax;
    else if (x < xMin)
        x = xMin;
    targetPos = {x, kHeight, z};
    return targetPos;
}

void FollowPlayerAdventureScene::Glide(platform::Vec3 goal, float delta) {
    if (!trs) return;
    const platform::Vec3 at = trs->position();
    // A step covers a share of the remaining way: at speed 2 and delta 0.02 that is 4 percent, or
    // 0.4 of 10 units. Such steps shrink without arriving, hence the snap.
    if (platform::Vec3::Distance(at, goal) > kSnap)
        trs->SetPosition(platform::Vec3::Lerp(at, goal, speed * delta));
    else
        trs->SetPosition(goal);
}

void FollowPlayerAdventureScene::LateUpdate() {
    // Looked up anew each frame, so a change of hero redirects the camera without a call here.
    UnitBace* h = CurrentHero();
    if (!h) return;
    Glide(Goal(h->transform().position()), platform::Time::deltaTime());
}

}  // namespace game
