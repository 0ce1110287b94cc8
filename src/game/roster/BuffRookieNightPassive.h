#pragma once
// The knight's immortal will. Armed (state wait, 5 particles) it turns the holder's death
// into a collapse: the holder leaves its side's registry and plays its death; when the
// death animation ends it gets up through its passive skill, whose touch starts the
// immortal phase (state start, 20 particles, 10 near the end): for keepTime seconds every
// lethal hit leaves it at 1 HP. Then the buff cools down (state cold, 1 particle, 3 near the
// end) for coolTime seconds, during which a lethal hit is a real death, and arms again.
// keepTime and coolTime are those of the passive skill record given to Init.
#include "game/units/BuffBase.h"

namespace platform {
class ParticleEmitter;
}

namespace game {

class BuffRookieNightPassive : public BuffBase {
public:
    platform::Ref<platform::ParticleEmitter> particle;  // on the buff's own object

    void BuffRun(UnitBace* target) override;
    void BuffWaiToStart(UnitBace* my, UnitBace* target);
    void BuffWaiToStart2(UnitBace* my, UnitBace* target);
    void BuffStart(UnitBace* my, UnitBace* target);
    void BuffColdBefore();
    void BuffCold();
    void BuffWaitBefore();
    void BuffWait();

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
    }

protected:
    void BuffAdd() override;
    void BuffRemove() override;

private:
    void SetMaxParticles(int max);
    float KeepTime() const;
    float CoolTime() const;

    UnitEvent::Id waitId_ = 0;   // BuffWaiToStart on deathEffects
    UnitEvent::Id wait2Id_ = 0;  // BuffWaiToStart2 on dieEffects
    UnitEvent::Id startId_ = 0;  // BuffStart on deathEffects
};

}  // namespace game
