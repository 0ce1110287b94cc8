/*
 * Holds a damage reduction on the holder while hit events and loop ticks do the rest. BuffAdd
 * subscribes, adds the reduction and fills the particle count; BuffLoop lowers that count as time
 * passes, and each hit event makes BuffRun put a slow on the holder. BuffRemove relies on the
 * stored ids and on damageReductionAll to undo what BuffAdd did.
 */
#include "game/roster/BuffRookieNightSkill.h"

#include "game/frame/GameManager.h"
#include "game/units/Skill.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleEmitter.h"

namespace game {

RR_REGISTER_COMPONENT(BuffRookieNightSkill);

namespace {
constexpr float kSlow = -0.5f;
constexpr float kSlowTime = 1.0f;
constexpr int kParticleSteps = 5;
}  // namespace

void BuffRookieNightSkill::SetMaxParticles(int max) {
    if (platform::ParticleEmitter* p = particle.Get()) p->maxParticles = max < 0 ? 0 : max;
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void BuffRookieNightSkill::BuffAdd() {
    Subscribe(&UnitBace::attackEffects, attackId_, &BuffRookieNightSkill::BuffRun);
    Subscribe(&UnitBace::skillEffects, skillId_, &BuffRookieNightSkill::BuffRun);
    if (UnitBace* holder = my.Get()) {
        holder->damageReduction += damageReduction;
        // The total grows with each add, so a single removal settles them all: after two adds it
        // takes back 1.6.
        damageReductionAll += damageReduction;
    }
    if (!particle) particle = GetComponent<platform::ParticleEmitter>();
    SetMaxParticles(kParticleSteps);
    thisTimeCount = 0;
}

void BuffRookieNightSkill::BuffLoop() {
    if (!skill) return;
    thisTimeCount += loopTime;
    // A keepTime of 5 gives one step per second. Time beyond the step is dropped, and
    // SetMaxParticles stops the count at 0.
    if (thisTimeCount >= skill->keepTime / kParticleSteps) {
        thisTimeCount = 0;
        if (platform::ParticleEmitter* p = particle.Get()) SetMaxParticles(p->maxParticles - 1);
    }
}

void BuffRookieNightSkill::BuffRun(UnitBace* holder, UnitBace* target) {
    if (!holder) return;
    GameManager* gm = GameManager::Instance();
    const platform::GameObject* slow =
        gm && gm->GameConf() ? gm->GameConf()->buff.Slow.Get() : nullptr;
    // Without a manager, a configuration or a slow template the hit simply brings no slow.
    if (!slow) return;
    if (BuffBase* b = holder->CheckBuffToAdd(*slow))
        b->Init(BuffType::slow, holder, target, kSlowTime, BuffState::start, -1, 1, 0.1f, kSlow,
                nullptr, nullptr);
}

void BuffRookieNightSkill::BuffRemove() {
    Unsubscribe(&UnitBace::attackEffects, attackId_);
    Unsubscribe(&UnitBace::skillEffects, skillId_);
    if (UnitBace* holder = my.Get()) holder->damageReduction -= damageReductionAll;
    damageReductionAll = 0;
}

}  // namespace game
