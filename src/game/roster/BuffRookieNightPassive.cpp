/*
 * Runs a cycle in which the current event subscription decides what the holder's death does, and
 * named timed calls move the cycle on. BuffAdd arms BuffWaiToStart, which hands over to
 * BuffWaiToStart2 on another event. BuffRun opens the immortal phase and schedules BuffCold, which
 * schedules BuffWait, and that arms the first handler again. Each handler has its own id field, so
 * one subscription can be dropped without touching the others.
 */
#include "game/roster/BuffRookieNightPassive.h"

#include "game/units/Skill.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleEmitter.h"

#include "game/control/Joystick.h"

namespace game {

RR_REGISTER_COMPONENT(BuffRookieNightPassive);

namespace {
// Each phase change and its early warning have separate keys, so both calls can be pending at
// once.
constexpr const char* kColdBefore = "BuffColdBefore";
constexpr const char* kCold = "BuffCold";
constexpr const char* kWaitBefore = "BuffWaitBefore";
constexpr const char* kWait = "BuffWait";
// Share of the immortal phase / cool-down after which the particles warn of the change.
constexpr float kColdWarn = 0.68f;
constexpr float kWaitWarn = 0.9f;
}  // namespace

float BuffRookieNightPassive::KeepTime() const { return skill ? skill->keepTime : 0.0f; }
float BuffRookieNightPassive::CoolTime() const { return skill ? skill->coolTime : 0.0f; }

void BuffRookieNightPassive::SetMaxParticles(int max) {
    if (platform::ParticleEmitter* p = particle.Get()) p->maxParticles = max < 0 ? 0 : max;
    // Restarting the object restarts the emitter with the new count.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void BuffRookieNightPassive::BuffAdd() {
    Subscribe(&UnitBace::deathEffects, waitId_, &BuffRookieNightPassive::BuffWaiToStart);
    if (!particle) particle = GetComponent<platform::ParticleEmitter>();
    SetMaxParticles(5);
}

void BuffRookieNightPassive::BuffWaiToStart(UnitBace* holder, UnitBace*) {
    if (!holder) return;
    holder->SetGroup(nullptr);
    holder->PlayAnime("die", true, true);
    // Swapping events here makes the collapse happen once: the next step waits for dieEffects, and
    // another death event no longer reaches this handler.
    Unsubscribe(&UnitBace::deathEffects, waitId_);
    Subscribe(&UnitBace::dieEffects, wait2Id_, &BuffRookieNightPassive::BuffWaiToStart2);
}

void BuffRookieNightPassive::BuffWaiToStart2(UnitBace* holder, UnitBace*) {
    if (!holder) return;
    holder->PlayAnime("die", true, false);  // clears the "die" bool only
    holder->Spelld(holder->skills.passive);
    Unsubscribe(&UnitBace::dieEffects, wait2Id_);
}

void BuffRookieNightPassive::BuffRun(UnitBace*) {
    UnitBace* holder = my.Get();
    if (!holder) return;
    buffState = BuffState::start;
    // Puts the holder back into the group that BuffWaiToStart took it out of.
    holder->SetGroup(holder->friendsGroup);
    if (Joystick* j = Joystick::Instance()) j->gameObject().SetActive(true);
    // With a keepTime of 10 the warning comes after 6.8 s and the phase ends after 10 s. Without a
    // skill record both delays are 0.
    const float keep = KeepTime();
    Invoke(kCold, keep, &BuffRookieNightPassive::BuffCold);
    SetMaxParticles(20);
    Subscribe(&UnitBace::deathEffects, startId_, &BuffRookieNightPassive::BuffStart);
    Invoke(kColdBefore, keep * kColdWarn, &BuffRookieNightPassive::BuffColdBefore);
}

void BuffRookieNightPassive::BuffStart(UnitBace* holder, UnitBace*) {
    // The HP is set, not added to, so the size of the lethal hit does not matter.
    if (holder) holder->hp = 1;
}

void BuffRookieNightPassive::BuffColdBefore() { SetMaxParticles(10); }

void BuffRookieNightPassive::BuffCold() {
    buffState = BuffState::cold;
    SetMaxParticles(1);
    const float cool = CoolTime();
    Invoke(kWait, cool, &BuffRookieNightPassive::BuffWait);
    // With a coolTime of 20 the particles change at 18 s and BuffWait runs at 20 s.
    Invoke(kWaitBefore, cool * kWaitWarn, &BuffRookieNightPassive::BuffWaitBefore);
    Unsubscribe(&UnitBace::deathEffects, startId_);
}

void BuffRookieNightPassive::BuffWaitBefore() { SetMaxParticles(3); }

void BuffRookieNightPassive::BuffWait() {
    buffState = BuffState::wait;
    SetMaxParticles(5);
    Subscribe(&UnitBace::deathEffects, waitId_, &BuffRookieNightPassive::BuffWaiToStart);
}

// Removal can come in any phase, so all three handlers are dropped whatever buffState says.
void BuffRookieNightPassive::BuffRemove() {
    Unsubscribe(&UnitBace::deathEffects, waitId_);
    Unsubscribe(&UnitBace::dieEffects, wait2Id_);
    Unsubscribe(&UnitBace::deathEffects, startId_);
}

}  // namespace game
