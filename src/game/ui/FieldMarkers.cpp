#include "game/ui/FieldMarkers.h"

#include <algorithm>
#include <cmath>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/adventure/DoorBace.h"
#include "game/adventure/RoomBace.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/ui/NpcBarBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gfx/MarkLayer.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace game {

RR_REGISTER_COMPONENT(FieldMarkers);

namespace {

constexpr float kLift = 0.03f;    // ground marks over the floor
constexpr float kBarGap = 0.45f;  // companions' bars over their heads
constexpr float kBarHalfWidth = 0.5f;
constexpr float kBarAspect = 0.2f;
constexpr float kDoorGlowHalf = 2.0f;  // world units along the wall
constexpr float kGuideNear = 1.8f;     // the beside-the-hero arrow's distance from the hero
constexpr float kShadowScale = 1.6f;   // a monster's shadow radius over its collider's
constexpr float kShadowDarkness = 0.5f;

float Radius(const UnitBace& u) {
    const platform::CapsuleCollider* c = u.capsuleCol;
    const platform::Vec3 s = u.transform().lossyScale();
    return (c ? c->radius : 0.4f) * std::max(std::fabs(s.x), std::fabs(s.z));
}

float Top(const UnitBace& u) {
    const platform::CapsuleCollider* c = u.capsuleCol;
    const float sy = std::fabs(u.transform().lossyScale().y);
    return c ? (c->center.y + c->height / 2) * sy : 2.0f;
}

float HeadingDegrees(platform::Vec3 from, platform::Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * platform::kRad2Deg;
}

bool DoorOpen(const DoorBace& d) {
    const platform::NavMeshObstacle* o = d.obstacle.Get();
    return !o || !o->enabled();
}

}  // namespace

void FieldMarkers::Awake() {
    layer_ = GetComponent<platform::MarkLayer>();
    if (!layer_) layer_ = gameObject().AddComponent<platform::MarkLayer>();
}

void FieldMarkers::LateUpdate() {
    if (!layer_) return;
    layer_->Clear();
    const platform::World* w = gameObject().world();
    if (!w || !w->drawn()) return;  // nothing draws it: build nothing
    PlayerManager* pm = PlayerManager::Instance();
    UnitBace* hero = pm ? pm->Hero() : nullptr;
    if (hero) {
        // Walls and props between the camera and the hero's middle are drawn see-through.
        const platform::Vec3 p = hero->transform().position();
        layer_->SetSeeThrough({p.x, p.y + Top(*hero) * 0.5f, p.z});
    }
    Rings(hero);
    HiddenHints();
    platform::Camera* cam = platform::Camera::main();
    if (!cam) return;
    if (hero) Guide(*cam, *hero);
    KeepBarsApart(*cam);
}

void FieldMarkers::Rings(const UnitBace* hero) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (const UnitBace* u : gm->friendsBaceList) {
        if (!u || u->hp <= 0) continue;
        const platform::Vec3 p = u->transform().position();
        platform::Mark m;
        m.position = {p.x, p.y + kLift, p.z};
        m.size = Radius(*u) * ringScale;
        m.color = friendColor;
        if (u == hero) {
            m.shape = platform::MarkShape::Ring;
            m.width = heroRingWidth;
            m.size *= 1.1f;
            layer_->Add(m);
            continue;
        }
        m.shape = platform::MarkShape::DashedRing;
        m.width = companionRingWidth;
        m.color.a *= 0.85f;
        layer_->Add(m);
        if (u->hpMax > 0) {
            platform::Mark bar;
            bar.shape = platform::MarkShape::Bar;
            bar.position = {p.x, p.y + Top(*u) + kBarGap, p.z};
            bar.size = kBarHalfWidth;
            bar.width = kBarAspect;
            bar.fill = static_cast<float>(u->hp) / static_cast<float>(u->hpMax);
            bar.color = friendColor;
            layer_->Add(bar);
        }
    }
    // The lobby's units stand on the enemy side only to be picked: no red marks there.
    if (LobbyManager::Instance()) return;
    for (const UnitBace* u : gm->enemyBaceList) {
        if (!u || u->hp <= 0 || u->isInsideGrass) continue;
        const platform::Vec3 p = u->transform().position();
        // Monsters carry no shadow object of their own (only the party does): a soft one
        // here, so they stand on the floor as the hero does.
        platform::Mark shade;
        shade.shape = platform::MarkShape::Shadow;
        shade.position = {p.x, p.y + kLift * 0.5f, p.z};
        shade.size = Radius(*u) * kShadowScale;
        shade.color = {0, 0, 0, kShadowDarkness};
        layer_->Add(shade);
        platform::Mark m;
        m.position = {p.x, p.y + kLift, p.z};
        m.size = Radius(*u) * ringScale;
        m.shape = platform::MarkShape::Diamond;
        m.width = enemyRingWidth;
        m.color = enemyColor;
        layer_->Add(m);
    }
}

void FieldMarkers::HiddenHints() {
    GameManager* gm = GameManager::Instance();
    AdModeManager* ad = AdModeManager::Instance();
    if (!gm || !ad || ad->QuestStatus() != QuestStatus::battle) {
        allHiddenFor_ = 0;
        return;
    }
    bool any = false, allHidden = true;
    for (const UnitBace* u : gm->enemyBaceList) {
        if (!u || u->hp <= 0) continue;
        any = true;
        allHidden = allHidden && u->isInsideGrass;
    }
    if (!any || !allHidden) {
        allHiddenFor_ = 0;
        return;
    }
    allHiddenFor_ += platform::Time::deltaTime();
    if (allHiddenFor_ < hiddenHintAfter) return;
    for (const UnitBace* u : gm->enemyBaceList) {
        if (!u || u->hp <= 0) continue;
        const platform::Vec3 p = u->transform().position();
        platform::Mark m;
        m.position = {p.x, p.y + kLift, p.z};
        m.size = Radius(*u) * ringScale * 1.4f;
        m.shape = platform::MarkShape::DashedRing;
        m.width = enemyRingWidth;
        m.color = enemyColor;
        m.fill = 0.45f;  // faint and pulsing: a hint where to look, not a marker
        layer_->Add(m);
    }
}

void FieldMarkers::Guide(const platform::Camera& cam, const UnitBace& hero) {
    AdModeManager* ad = AdModeManager::Instance();
    AdSceneManager* sm = AdSceneManager::Instance();
    if (!ad || !sm || ad->QuestStatus() != QuestStatus::next) return;
    const platform::Vec3 heroPos = hero.transform().position();
    platform::Vec3 goal;
    // The portal, once it shows, is where the run goes on; else the nearest open door.
    const bool portal = sm->transPortObj && sm->transPortObj->activeInHierarchy() && sm->transPort;
    bool haveGoal = portal;
    if (portal) goal = sm->transPort->position();
    RoomBace* room = ad->nowRoom.Get();
    float nearest = 1e30f;
    if (room)
        for (const platform::Ref<DoorBace>& ref : room->doorList) {
            const DoorBace* d = ref.Get();
            if (!d || !DoorOpen(*d)) continue;
            const platform::Vec3 p = d->transform().position();
            platform::Mark glow;
            glow.shape = platform::MarkShape::Glow;
            glow.position = {p.x, heroPos.y + kLift, p.z};
            glow.size = kDoorGlowHalf;
            glow.width = 0.6f;
            glow.angle = d->horizontalDoor ? 0.0f : 90.0f;
            glow.color = guideColor;
            layer_->Add(glow);
            const float dist = platform::Vec3::Distance(heroPos, p);
            if (!portal && dist < nearest) {
                nearest = dist;
                goal = p;
                haveGoal = true;
            }
        }
    if (!haveGoal) return;

    if (frame_.keepClear != keepClear) frame_.keepClear = keepClear;
    const platform::World* w = gameObject().world();
    const platform::Rect frame = frame_.Current(*w);
    const float margin =
        0.08f * static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
    platform::Vec3 s = cam.WorldToScreenPoint(goal);
    const bool behind = s.z <= 0;
    if (!behind && s.x >= frame.xMin() + margin && s.x <= frame.xMax() - margin &&
        s.y >= frame.yMin() + margin && s.y <= frame.yMax() - margin) {
        // In view: a small arrow on the ground beside the hero shows the way.
        platform::Vec3 to = goal - heroPos;
        to.y = 0;
        const float len = to.Magnitude();
        if (len < kGuideNear * 1.5f) return;
        platform::Mark a;
        a.shape = platform::MarkShape::Arrow;
        a.position = heroPos + to * (kGuideNear / len);
        a.position.y = heroPos.y + kLift;
        a.size = arrowSize * 0.6f;
        a.angle = HeadingDegrees(heroPos, goal);
        a.color = guideColor;
        layer_->Add(a);
        return;
    }
    // Out of view: an arrow at the edge of the safe frame, on the line from its centre to
    // where the goal would be on screen (mirrored when it is behind the camera).
    const platform::Vec2 c = frame.center();
    platform::Vec2 d{s.x - c.x, s.y - c.y};
    if (behind) d = {-d.x, -d.y};
    const float halfW = std::max(1.0f, frame.width / 2 - margin);
    const float halfH = std::max(1.0f, frame.height / 2 - margin);
    const float tx = std::fabs(d.x) > 1e-3f ? halfW / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-3f ? halfH / std::fabs(d.y) : 1e30f;
    const float t = std::min(tx, ty);
    if (t >= 1e29f) return;
    const platform::Ray ray = cam.ScreenPointToRay({c.x + d.x * t, c.y + d.y * t});
    if (ray.direction.y > -1e-3f) return;
    const float dist = (heroPos.y - ray.origin.y) / ray.direction.y;
    const platform::Vec3 at = ray.GetPoint(dist);
    platform::Mark a;
    a.shape = platform::MarkShape::Arrow;
    a.position = {at.x, heroPos.y + kLift, at.z};
    a.size = arrowSize;
    a.angle = HeadingDegrees(at, goal);
    a.color = guideColor;
    layer_->Add(a);
}

void FieldMarkers::KeepBarsApart(const platform::Camera& cam) {
    PlayerManager* pm = PlayerManager::Instance();
    NpcBarBase* mine = pm ? pm->PlayerBar() : nullptr;
    NpcBarBase* theirs = pm ? pm->TargetBar() : nullptr;
    if (!mine || !theirs || !mine->trs || !theirs->trs) return;
    // A bar's screen box from its world rectangle (the canvas's size times the node's scale,
    // pivot at the middle of its lower edge).
    auto box = [&](const NpcBarBase& b, platform::Vec2& lo, platform::Vec2& hi) {
        const platform::RectTransform* rt = b.GetComponent<platform::RectTransform>();
        const platform::Vec3 sc = b.trs->lossyScale();
        const float hw = (rt ? rt->sizeDelta.x : 190) * std::fabs(sc.x) / 2;
        const float h = (rt ? rt->sizeDelta.y : 32) * std::fabs(sc.y);
        const platform::Vec3 p = b.trs->position();
        const platform::Vec3 r = cam.transform().right() * hw;
        const platform::Vec3 a = cam.WorldToScreenPoint(p - r);
        const platform::Vec3 z = cam.WorldToScreenPoint(p + r + platform::Vec3::Up() * h);
        lo = {std::min(a.x, z.x), std::min(a.y, z.y)};
        hi = {std::max(a.x, z.x), std::max(a.y, z.y)};
        return a.z > 0 && z.z > 0;
    };
    platform::Vec2 mlo, mhi, tlo, thi;
    if (!box(*mine, mlo, mhi) || !box(*theirs, tlo, thi)) return;
    const bool overlap = mlo.x < thi.x && tlo.x < mhi.x && mlo.y < thi.y && tlo.y < mhi.y;
    if (!overlap) return;
    // Stack the target's bar just above the hero's.
    const platform::Vec3 p = theirs->trs->position();
    const float perUnit =
        cam.WorldToScreenPoint(p + platform::Vec3::Up()).y - cam.WorldToScreenPoint(p).y;
    if (perUnit <= 1e-3f) return;
    const float gap = (mhi.y - mlo.y) * 0.25f;
    const float rise = (mhi.y + gap - tlo.y) / perUnit;
    if (rise > 0) theirs->trs->SetPosition({p.x, p.y + rise, p.z});
}

}  // namespace game
