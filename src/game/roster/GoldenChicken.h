#pragma once
// The gold-laying chicken, a scripted monster. From the first frame of each life it lays
// now and then: after 5 to 9 s, then every 23 or 24 s while it lives, it plays its
// "attack2" animation, whose events JumpBefore (jump sound and a sparkle) and Jump (coin
// sound and a "Gold" coin two units above it) lay the coin.
#include "game/units/UnitBace.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
}

namespace game {

class GoldenChicken : public UnitBace {
public:
    const platform::AudioClip* CoinsClip = nullptr;
    const platform::AudioClip* jumpClip = nullptr;
    TemplateRef coinEff;

    static constexpr float kCoinsVolume = 1.202f;
    static constexpr float kLayHeight = 2;

    void JumpBefore();
    void Jump();

    void Update() override;
    void OnDisable() override;
    void PoolNeeds(PoolWarmUp& warm, int copies) const override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        UnitBace::Fields(f);
        f.Field("CoinsClip", &GoldenChicken::CoinsClip)
            .Field("jumpClip", &GoldenChicken::jumpClip)
            .Field("coinEff", &GoldenChicken::coinEff);
    }

private:
    platform::Routine Laying();
    bool laying_ = false;  // the coin routine of the current life runs
};

}  // namespace game
