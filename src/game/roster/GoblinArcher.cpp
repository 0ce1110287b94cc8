#include "game/roster/GoblinArcher.h"

#include "game/roster/ScriptedKit.h"
#include "game/units/BulletBase.h"
#include "game/units/SkillMoveBase.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT(GoblinArcher);

namespace {
[[maybe_unused]] const bool kEvents =
    platform::AnimationEvents::Register<GoblinArcher>("Attack", &GoblinArcher::Attack) &&
    platform::AnimationEvents::Register<GoblinArcher>("Attack2", &GoblinArcher::Attack2) &&
    platform::AnimationEvents::Register<GoblinArcher>("Attack3", &GoblinArcher::Attack3) &&
    platform::AnimationEvents::Register<GoblinArcher>("passiveBack", &GoblinArcher::passiveBack);

constexpr float kArrowSpeed = 20;
constexpr float kArrowReach = 0.5f;
constexpr float kArrowAttack = 10;
constexpr float kShowReach = 5;  // how far the arrows that only show fly
constexpr float kLeapDistance = 0.3f;
constexpr float kLeapSpeed = 10;

void Shot() {
    if (const GameConf* conf = ScriptedKit::Conf()) ScriptedKit::Play(conf->sounds.DamageHit);
}
}  // namespace

void GoblinArcher::Update() {
    // The power-up runs from the first frame of each life (a pooled archer comes back with
    // its HP restored) until the archer's HP is gone.
    if (powering_ || hp < 1) return;
    // A template that is already set wins; the configured arrow is only the fallback.
    if (!bulletTemplate)
        if (const GameConf* conf = ScriptedKit::Conf()) bulletTemplate = conf->bullets.Arrow;
    powering_ = true;
    passiveUp = false;  // a power-up does not outlive its archer
    StartCoroutine(PowerUp());
}

platform::Routine GoblinArcher::PowerUp() {
    while (hp > 0) {
        co_await platform::WaitForSeconds{kPowerUpPeriod};
        // HP is tested again because the archer may have died during the wait. An unspent power-up
        // suppresses the trigger, so power-ups do not pile up.
        if (hp >= 1 && !passiveUp && anim) anim->SetTrigger("passive");
    }
    powering_ = false;
}

void GoblinArcher::passiveBack() {
    passiveUp = true;
    if (const GameConf* conf = ScriptedKit::Conf()) ScriptedKit::Play(conf->sounds.ButtonClick);
}

void GoblinArcher::Attack() {
    if (anim && anim->GetBool("run")) return;
    Shot();
    if (platform::Node* n = ScriptedKit::PlaceShot(*this, bulletTemplate.Get(), 1))
        if (BulletBase* b = n->gameObject().GetComponent<BulletBase>())
            b->Init(this, BulletType::solo, 1, kArrowAttack, kArrowSpeed, kArrowReach, false, 0,
                    DamageType::attack, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr);
    if (passiveUp) {
        passiveUp = false;
        Attack();
    }
}

void GoblinArcher::Attack2() {
    Shot();
    ScriptedKit::LaunchHarmless(ScriptedKit::PlaceShot(*this, bulletTemplate.Get(), 3), this,
                                kArrowSpeed, kShowReach);
    if (passiveUp) {
        passiveUp = false;
        Attack2();
        return;
    }
    if (SkillMoveBase* mov = skillMov.Get())
        mov->Init({0, 0, -1}, kLeapDistance, kLeapSpeed, "run", false);
}

void GoblinArcher::Attack3() {
    Shot();
    ScriptedKit::LaunchHarmless(ScriptedKit::PlaceShot(*this, bulletTemplate.Get(), 2), this,
                                kArrowSpeed, kShowReach);
    if (passiveUp) {
        passiveUp = false;
        Attack3();
        return;
    }
    mp -= 2;
    if (anim) anim->SetBool("attack3ok", true);
}

// Deactivation stops the routine; the next life starts it again.
void GoblinArcher::OnDisable() { powering_ = false; }

}  // namespace game
