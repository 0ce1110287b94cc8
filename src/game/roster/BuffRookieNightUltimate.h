#pragma once
// The charge of the knight's ultimate: every attack hit (dodged ones included) or skill
// hit the holder takes adds one point to its ultimate's charge, up to the record's
// chargePara. The particles on the weapon show the charge level (0, 2, 10 or 30).
// Removal empties the charge.
#include "game/units/BuffBase.h"

namespace platform {
class ParticleEmitter;
}

namespace game {

class BuffRookieNightUltimate : public BuffBase {
public:
    platform::Ref<platform::ParticleEmitter> particle;
    static constexpr float skillCharge = 1;  // charge per hit taken
    int chaParaLog = 0;                      // charge level (0..3) last shown

    void BuffRun(UnitBace* my, UnitBace* target);
    using BuffBase::BuffRun;
    /// Repeating call: shows the holder's ultimate charge as a level.
    void GetCharParaToSetLv();
    /// The level of a charge: 0 when empty, else 1, 2 or 3 by thirds of the maximum.
    static int ChargeLevel(float nowChargePara, float chargePara);

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
    }

protected:
    void BuffAdd() override;
    void BuffRset() override;
    void BuffRemove() override;

private:
    void SetMaxParticles(int max);

    UnitEvent::Id attackId_ = 0;
    UnitEvent::Id skillId_ = 0;
};

}  // namespace game
