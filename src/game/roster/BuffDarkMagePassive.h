#pragma once
// The dark mage's aura. Every loop (0.1 s) a particle ring round the holder fills up; it
// closes 0.3 s before the burst, and when the skill's coolTime has passed a dark aura bursts
// at the holder's feet: no damage, but every enemy it touches is slowed (DarkAuraSlow, 2 s).
// The rhythm restarts from 0 with every new buff. skill is the passive record given to Init.
#include "game/units/BuffBase.h"

namespace platform {
class ParticleEmitter;
}

namespace game {

class BuffDarkMagePassive : public BuffBase {
public:
    platform::Ref<platform::ParticleEmitter> particle;  // the ring, on the buff's own object
    float thisTimeCount = 0;                            // seconds since the last aura

    static constexpr float kRingLead = 0.3f;  // s by which the ring closes before the burst
    static constexpr float kSlowTime = 2;     // s of slow per aura
    static constexpr float kAuraHeight = 0.1f;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
    }

protected:
    void BuffAdd() override;
    void BuffLoop() override;

private:
    void Burst(UnitBace& holder);
};

}  // namespace game
