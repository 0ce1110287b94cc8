/*
 * Runs a charge-and-burst cycle on the holder: BuffAdd empties the ring and the clock, BuffLoop
 * advances both by loopTime, and when skill->coolTime is reached Burst places a pooled aura whose
 * Init carries the slow.
 */
#include "game/roster/BuffDarkMagePassive.h"

#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/EffectsBase.h"
#include "game/units/Skill.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/gfx/ParticleEmitter.h"

namespace game {

RR_REGISTER_COMPONENT(BuffDarkMagePassive);

void BuffDarkMagePassive::BuffAdd() {
    transform().SetLocalEulerAngles({0, 0, 0});
    if (!particle) particle = GetComponent<platform::ParticleEmitter>();
    if (platform::ParticleEmitter* p = particle.Get()) p->arc = 0;
    thisTimeCount = 0;
}

void BuffDarkMagePassive::BuffLoop() {
    UnitBace* holder = my.Get();
    if (!holder || !skill) return;
    thisTimeCount += loopTime;
    const float cool = skill->coolTime;
    // With a coolTime of 5.3 the arc is 180 at 2.5 s and 360 at 5 s. The test keeps the divisor
    // above zero; for a coolTime of 0.3 or less the ring stays at 0.
    if (platform::ParticleEmitter* p = particle.Get(); p && cool > kRingLead)
        p->arc = thisTimeCount * 360 / (cool - kRingLead);
    // The loop adds 0.1 at a time; a small tolerance keeps float drift from costing a loop.
    if (thisTimeCount + 1e-4f >= cool) {
        thisTimeCount = 0;
        Burst(*holder);
    }
}

void BuffDarkMagePassive::Burst(UnitBace& holder) {
    GameManager* gm = GameManager::Instance();
    const GameConf* conf = gm ? gm->GameConf() : nullptr;
    const platform::GameObject* aura = conf ? conf->effects.DarkAura.Get() : nullptr;
    // The clock has already been reset by the caller, so without an aura the next try comes a full
    // coolTime later.
    if (!aura) return;
    platform::Node* n = PoolManager::Instance().GetObj(*aura);
    n->SetPosition(holder.transform().position());
    if (EffectsBase* e = n->gameObject().GetComponent<EffectsBase>())
        e->Init(&holder, 0, nullptr, nullptr, nullptr, 0, DamageType::no,
                conf->buff.DarkAuraSlow.Get(), kSlowTime, BuffType::slow, 0, 0,
                DamageRange::cylinder, 0, 0, kAuraHeight);
}

}  // namespace game
