// The movement modes of the AI controller: each chooses the goal `targetPos` and sets the
// mode's cooldown floor. Goals are flattened to the ground unless a lobby or companion rule
// replaces them.
#include <algorithm>

#include "game/ai/AiBase.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/units/Skill.h"
#include "game/units/UnitBace.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace game {

namespace {
using platform::Quat;
using platform::Vec3;

// Legs aim this far away; they normally end by contact, not by arrival.
constexpr float kLegLength = 99.0f;
// Each floor below is written to skillColdPlusAiType when its mode picks a goal. FriendlyFllow
// writes none, so the floor of the previous mode stays in force there.
constexpr float kChaseFloor = 0.5f;
constexpr float kRandomFloor = 1.5f;
constexpr float kRunAwayFloor = 5.0f;
constexpr float kPingPongFloor = 0.5f;
constexpr float kAroundFloor = 7.0f;
constexpr float kKeepHomeFloor = 1.0f;
// Goes into pingPChaseTime, not into the cooldown floor.
constexpr float kPingPChase = 2.0f;

bool SameVec(Vec3 a, Vec3 b) { return (a - b).Magnitude() < 0.00001f; }
}  // namespace

void AiBase::SetTargetPos(bool cond, bool isCollison) {
    if (!my) return;
    const Vec3 pos = my->transform().position();
    const float d = Vec3::Distance(pos, targetPos);
    const bool reached = !(d > aiStopDis);
    if (d < aiStopDis && !(navTime < 0)) navTime = 0;

    switch (aiTypeNow) {
        case AiType::chase: ChasePos(); break;
        case AiType::random:
            if (reached || !cond) RandomPos(isCollison);
            break;
        case AiType::runAway:
            if (reached || !cond) RunAwayPos();
            break;
        case AiType::pingPlr:
            if (reached || !cond || (!way1PingP && !way2PingP)) PingPongPos();
            break;
        case AiType::pingPud:
            if (reached || !cond || way1PingP == way2PingP) PingPongPos();
            break;
        case AiType::around: AroundPos(false); break;
        case AiType::keepHome:
            if (!(navTime > 0)) KeepHomePos();
            break;
        case AiType::friendlyFllow: FriendlyFllow(); break;
        default: break;
    }

    targetPos.y = 0;
    if (SameVec(targetPos, bornPos) && d < aiStopDis) return;  // home: no turning on the spot

    if (LobbyManager::Instance() && !(lobbyBattleTime > 0)) targetPos = bornPos;

    PlayerManager* pm = PlayerManager::Instance();
    const bool hero = pm && pm->Hero() == my;
    GameManager* gm = GameManager::Instance();
    if (!hero && gm && !target && IsOnSide(gm->friendsList, my->col)) {
        if (UnitBace* o = my->owner.Get()) targetPos = o->transform().position();
    }
    my->LookAtPos(targetPos);
}

void AiBase::ChasePos() {
    skillColdPlusAiType = kChaseFloor;
    UnitBace* t = target.Get();
    targetPos = t ? t->transform().position() : bornPos;
}

void AiBase::RandomPos(bool isCollison) {
    skillColdPlusAiType = kRandomFloor;
    UnitBace* t = target.Get();
    if (!t) {
        targetPos = bornPos;
        return;
    }
    // After a collision the unit heads straight for the target and navTime is set to 3; otherwise
    // it gets a random point around the target.
    if (isCollison) {
        navTime = 3;
        targetPos = t->transform().position();
        return;
    }
    navTime = 0;
    const Quat q = platform::Random::rotationUniform();
    // The rotation is uniform in space and the caller flattens the result, so the ground distance
    // is at most the skill range: range 6 tilted up by 60 degrees leaves 3.
    targetPos = t->transform().position() + q * Vec3{0, 0, RuningSpellDistance()};
}

void AiBase::RunAwayPos() {
    skillColdPlusAiType = kRunAwayFloor;
    // Measured from the current facing, 90 to 270 degrees covers the sides and the back, so the
    // goal is not ahead of the unit.
    const float a = platform::Random::Range(90.0f, 270.0f);
    const Quat dir = my->transform().rotation() * Quat::AngleAxis(a, Vec3::Up());
    targetPos = my->transform().position() + dir * Vec3{0, 0, kLegLength};
}

// A round is one leg, the opposite leg, then a chase. The two flags record which legs have been
// started; PingPChase clears them, which opens the next round.
void AiBase::PingPongPos() {
    skillColdPlusAiType = kPingPongFloor;
    if (pingPChaseTime > 0) {
        PingPChase();
        return;
    }
    if (!way1PingP && !way2PingP) {
        // Taken once per round, so both legs are measured from the same origin and not from where
        // the first one ended.
        pingPPos = my->transform().position();
        if (platform::Random::Range(0, 2) == 0)
            PingPWay1();
        else
            PingPWay2();
    } else if (way2PingP && !way1PingP) {
        PingPWay1();
    } else if (way1PingP && !way2PingP) {
        PingPWay2();
    } else {
        PingPChase();
    }
}

void AiBase::PingPWay1() {
    navTime = 0;
    way1PingP = true;
    const Vec3 dir = aiTypeNow == AiType::pingPud ? Vec3::Forward() : Vec3::Left();
    targetPos = pingPPos + dir * kLegLength;
}

void AiBase::PingPWay2() {
    navTime = 0;
    way2PingP = true;
    const Vec3 dir = aiTypeNow == AiType::pingPud ? Vec3::Back() : Vec3::Right();
    targetPos = pingPPos + dir * kLegLength;
}

void AiBase::PingPChase() {
    way1PingP = way2PingP = false;
    navTime = 2;
    // Started from exactly 0, so the repeated calls during a chase do not prolong it.
    if (pingPChaseTime == 0) pingPChaseTime = kPingPChase;
    UnitBace* t = target.Get();
    targetPos = t ? t->transform().position() : bornPos;
}

void AiBase::AroundPos(bool /*isCollison*/) {
    skillColdPlusAiType = kAroundFloor;
    UnitBace* t = target.Get();
    if (!t) {
        targetPos = bornPos;
        return;
    }
    const float r = std::max(RuningSpellDistance(), 2.0f);
    const Quat dir = my->transform().rotation() * Quat::AngleAxis(10.0f, Vec3::Up());
    targetPos = t->transform().position() + dir * Vec3{0, 0, r};
}

void AiBase::KeepHomePos() {
    navTime = 3;
    skillColdPlusAiType = kKeepHomeFloor;
    UnitBace* t = target.Get();
    if (!t) {
        targetPos = bornPos;
        return;
    }
    const float s = RuningSpellDistance();
    // With a skill range of 2, R is 4: a target 5 away leaves the unit roaming within 2 of home,
    // while a nearer one is approached unless home is more than 4 away.
    const float R = std::max(s, 4.0f);
    const Vec3 pos = my->transform().position();
    if (Vec3::Distance(pos, t->transform().position()) > R) {
        // The radius is the skill's range, not R: a short-range guard strays less.
        targetPos = bornPos + platform::Random::rotationUniform() * Vec3{0, 0, s};
    } else if (Vec3::Distance(pos, bornPos) > R) {
        // Aims through home to its far side: at x = 6 with home at 0 and R = 4, the goal is x =
        // -4.
        targetPos = bornPos + (bornPos - pos).Normalized() * R;
    } else {
        targetPos = t->transform().position();
    }
}

void AiBase::FriendlyFllow() {
    UnitBace* o = my->owner.Get();
    // Without an owner the previous goal stays.
    if (!o) return;
    targetPos = o->transform().position();
    // Outside the lobby home moves along with the owner, so modes that fall back to bornPos return
    // to where the owner was last followed.
    if (!LobbyManager::Instance()) bornPos = targetPos;
}

}  // namespace game
