#pragma once
// The coin-throwing cat, a scripted monster (template skill records without actions; the
// clips call these methods). Every sound is attackClip at the cat, volume 0.47.
//   Attack     a melee hit on the target when its capsule is within attackMissDistance;
//              nothing at all while running;
//   Attack2    6 MP;
//   Attack2_2  a fan of seven coins ahead (90 to -90 degrees, one unit out) and
//              attackPower / 4 more scattered round the cat;
//   Attack2_3  arms boomtime (carried only);
//   Attack3    a coin where it stands, a blink 5 units ahead, a coin there; the two coins
//              burst 0.5 s and 1.5 s later.
// Coins are the "Gold" resource, loaded by name.
#include "game/units/UnitBace.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
}

namespace game {

class CatMagician : public UnitBace {
public:
    const platform::AudioClip* attackClip = nullptr;

    static constexpr float kVolume = 0.47f;
    static constexpr float kCoinHeight = 0.8f;
    static constexpr float kCoinRadius = 0.1f;
    static constexpr float kBlink = 5;

    void Attack();
    void Attack2();
    void Attack2_2();
    void Attack2_3();
    void Attack3();

    void PoolNeeds(PoolWarmUp& warm, int copies) const override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        UnitBace::Fields(f);
        f.Field("attackClip", &CatMagician::attackClip);
    }

private:
    void Sound();
    void MakeCoin();
    platform::Routine CoinBurst(platform::Ref<platform::GameObject> coin, float wait);

    bool AutoAttack = false;
    int boomtime = 0;
    platform::Vec3 position;
    platform::Ref<platform::GameObject> coin;
};

}  // namespace game
