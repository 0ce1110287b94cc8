#include "game/control/FollowPlayerAdventureScene.h"

#include <algorithm>
#include <cmath>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/adventure/RoomBace.h"
#include "game/control/PlayerManager.h"
#include "game/ui/HitFeel.h"
#include "game/ui/NpcBarBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace game {

RR_REGISTER_COMPONENT(FollowPlayerAdventureScene);

namespace {
UnitBace* CurrentHero() {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->Hero() : nullptr;
}

constexpr int kFitPasses = 3;
// The bar over the hero (the NpcBar template: 190 x 32 canvas units at 0.012 world units
// each, its lower edge kHeightAboveUnit over the unit).
constexpr float kBarTop = NpcBarBase::kHeightAboveUnit + 0.4f;
constexpr float kBarHalfWidth = 1.15f;
constexpr float kMaxLead = 3;  // world units the look-ahead never passes (a dash's speed)
}  // namespace

FollowPlayerAdventureScene::~FollowPlayerAdventureScene() = default;

void FollowPlayerAdventureScene::Awake() {
    trs = &transform();
    camera_ = GetComponent<platform::Camera>();
    if (camera_) baseFov_ = camera_->fieldOfView;
}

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
    SetLimits(c.x, c.x, sm->CameraZMinRoom + c.z, sm->CameraZMaxRoom + c.z);
    roomLocked_ = true;
    roomX_ = c.x;
}

void FollowPlayerAdventureScene::InMap() {
    if (AdSceneManager* sm = AdSceneManager::Instance()) {
        SetLimits(sm->CameraXMinMap, sm->CameraXMaxMap, sm->CameraZMinMap, sm->CameraZMaxMap);
        roomLocked_ = false;
    }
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

int FollowPlayerAdventureScene::FramePoints(const UnitBace& hero, platform::Vec3* out) {
    const platform::Node& n = hero.transform();
    const platform::Vec3 p = n.position();
    float radius = 0.4f, bottom = 0, top = 2;
    if (const platform::CapsuleCollider* c = hero.capsuleCol) {
        const platform::Vec3 s = n.lossyScale();
        const float sy = std::fabs(s.y), sx = std::max(std::fabs(s.x), std::fabs(s.z));
        radius = c->radius * sx;
        const float centre = c->center.y * sy;
        const float half = std::max(c->height * sy, 2 * radius) / 2;
        bottom = centre - half;
        top = centre + half;
    }
    const platform::Vec3 up = platform::Vec3::Up(), side = platform::Vec3::Right() * radius;
    out[0] = p + up * bottom - side;
    out[1] = p + up * bottom + side;
    out[2] = p + up * top - side;
    out[3] = p + up * top + side;
    out[4] = p + up * kBarTop - platform::Vec3::Right() * kBarHalfWidth;
    out[5] = p + up * kBarTop + platform::Vec3::Right() * kBarHalfWidth;
    return kFramePoints;
}

platform::Rect FollowPlayerAdventureScene::SafeRect() {
    if (frame_.keepClear != keepClear) frame_.keepClear = keepClear;
    const platform::World* w = gameObject().world();
    if (!w)
        return {0, 0, static_cast<float>(platform::Screen::width()),
                static_cast<float>(platform::Screen::height())};
    return frame_.Current(*w);
}

platform::Vec3 FollowPlayerAdventureScene::FitShift(const platform::Camera& camera,
                                                    const platform::Vec3* points, int count,
                                                    platform::Rect frame, float margin) {
    if (count <= 0) return {};
    const float l = frame.xMin() + margin, r = frame.xMax() - margin;
    const float b = frame.yMin() + margin, t = frame.yMax() - margin;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < count; ++i) {
        const platform::Vec3 s = camera.WorldToScreenPoint(points[i]);
        if (s.z <= 0) return {};  // behind the camera: nothing sensible to fit
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    // How far the points must slide on screen: into the frame, or centred on an axis they
    // are too big for.
    auto slide = [](float lo, float hi, float a, float b2) {
        if (hi - lo > b2 - a) return (lo + hi) / 2 - (a + b2) / 2;
        if (lo < a) return lo - a;
        if (hi > b2) return hi - b2;
        return 0.0f;
    };
    const float dx = slide(minX, maxX, l, r), dy = slide(minY, maxY, b, t);
    if (dx == 0 && dy == 0) return {};
    // The ground point under the points' first one and the ground point the camera must
    // put there instead: moving the camera by their difference slides it on screen.
    const platform::Vec3 anchor = points[0];
    const platform::Vec3 s = camera.WorldToScreenPoint(anchor);
    const platform::Ray ray = camera.ScreenPointToRay({s.x - dx, s.y - dy});
    if (std::fabs(ray.direction.y) < 1e-4f) return {};
    const float d = (anchor.y - ray.origin.y) / ray.direction.y;
    if (d <= 0) return {};
    const platform::Vec3 hit = ray.GetPoint(d);
    return {anchor.x - hit.x, 0, anchor.z - hit.z};
}

void FollowPlayerAdventureScene::FitFieldOfView() {
    if (!camera_ || minHorizontalFov <= 0 || baseFov_ <= 0) return;
    const float aspect = platform::Camera::aspect();
    const float want = std::tan(minHorizontalFov * platform::kDeg2Rad / 2) / aspect;
    const float needed = 2 * std::atan(want) * platform::kRad2Deg;
    camera_->fieldOfView = std::clamp(needed, baseFov_, 90.0f);
}

void FollowPlayerAdventureScene::KeepInFrame(const UnitBace& hero, platform::Rect frame,
                                             float margin) {
    if (!camera_ || !trs) return;
    platform::Vec3 points[kFramePoints];
    const int count = FramePoints(hero, points);
    for (int pass = 0; pass < kFitPasses; ++pass) {
        const platform::Vec3 shift = FitShift(*camera_, points, count, frame, margin);
        if (shift.x == 0 && shift.z == 0) return;
        trs->SetPosition(trs->position() + shift);
    }
}

void FollowPlayerAdventureScene::LateUpdate() {
    // Last frame's shake comes off first: the follow works on the steady view.
    if (trs && (shaken_.x != 0 || shaken_.z != 0)) trs->SetPosition(trs->position() - shaken_);
    shaken_ = {};
    UnitBace* h = CurrentHero();
    if (!h) return;
    const float dt = platform::Time::deltaTime();
    const platform::Vec3 heroPos = h->transform().position();
    if (haveLast_ && dt > 0) {
        // Smoothed over about a fifth of a second, so a turn does not swing the view.
        const platform::Vec3 v = (heroPos - lastHero_) * (1 / dt);
        heroVelocity_ = platform::Vec3::Lerp(heroVelocity_, v, std::min(1.0f, dt * 5));
    }
    lastHero_ = heroPos;
    haveLast_ = true;
    FitFieldOfView();

    // Where to look: the hero, a little ahead of its walk and towards its target.
    platform::Vec3 aim = heroPos;
    if (lead > 0) {
        platform::Vec3 ahead = heroVelocity_ * lead;
        ahead.y = 0;
        const float m = ahead.Magnitude();
        if (m > kMaxLead) ahead = ahead * (kMaxLead / m);
        aim = aim + ahead;
    }
    PlayerManager* pm = PlayerManager::Instance();
    if (UnitBace* t = pm ? pm->Target() : nullptr; t && targetPull > 0) {
        platform::Vec3 to = t->transform().position() - heroPos;
        to.y = 0;
        if (to.Magnitude() <= targetReach) aim = aim + to * targetPull;
    }

    // A view narrower than the room follows the hero's x inside it.
    const float savedMin = xMin, savedMax = xMax;
    if (roomLocked_ && roomHalfWidth > 0 && camera_ && xMin == xMax) {
        const float depth = kHeight / std::sin(trs->eulerAngles().x * platform::kDeg2Rad);
        const float halfView = depth * std::tan(camera_->fieldOfView * platform::kDeg2Rad / 2) *
                               platform::Camera::aspect();
        const float slack = std::max(0.0f, roomHalfWidth - halfView);
        xMin = roomX_ - slack;
        xMax = roomX_ + slack;
    }
    platform::Vec3 goal = Goal(aim);
    xMin = savedMin;
    xMax = savedMax;

    // The frame is there for a player to watch: a world nothing draws (a headless run) keeps
    // the plain follow and skips the safe frame and its projections. Nothing the game itself
    // reads depends on where the camera looks, so a seed plays out the same either way.
    const platform::World* world = gameObject().world();
    if (!camera_ || !trs || !world || !world->drawn()) {
        Glide(goal, dt);
        return;
    }
    // The goal itself keeps the hero in the frame, with the full margin; after the glide the
    // camera is held to half of it, which only a fast move ever needs.
    const platform::Rect frame = SafeRect();
    const float shorter =
        static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
    const float margin = frameMargin * shorter;
    const platform::Vec3 at = trs->position();
    trs->SetPosition(goal);
    KeepInFrame(*h, frame, margin);
    goal = trs->position();
    targetPos = goal;
    trs->SetPosition(at);
    Glide(goal, dt);
    KeepInFrame(*h, frame, margin / 2);
    if (const HitFeel* feel = HitFeel::Instance()) {
        shaken_ = feel->ShakeOffset();
        trs->SetPosition(trs->position() + shaken_);
    }
}

}  // namespace game
