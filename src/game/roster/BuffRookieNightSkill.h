#pragma once
// The knight's guard stance: while it lasts the holder takes 80 % less damage and is
// slowed for a second by every attack or skill hit it takes (dodged attacks included).
// Five particles count the stance's longest hold (the skill's keepTime) down in fifths.
// Removal gives back exactly the reduction this buff added.
#include "game/units/BuffBase.h"

namespace platform {
class ParticleEmitter;
}

namespace game {

class BuffRookieNightSkill : public BuffBase {
public:
    platform::Ref<platform::ParticleEmitter> particle;
    float thisTimeCount = 0;  // seconds since the last particle step
    static constexpr float damageReduction = 0.8f;
    float damageReductionAll = 0;  // what this buff added to the holder and takes back

    /// On every attack or skill hit the holder takes: a one-second slow on the holder.
    void BuffRun(UnitBace* my, UnitBace* target);
    using BuffBase::BuffRun;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
    }

protected:
    void BuffAdd() override;
    void BuffRemove() override;
    void BuffLoop() override;

private:
    void SetMaxParticles(int max);

    UnitEvent::Id attackId_ = 0;
    UnitEvent::Id skillId_ = 0;
};

}  // namespace game
