#pragma once
// The skeleton summoner, a scripted monster (template skill records without actions; the
// clips call these methods).
//   Attack   a melee hit on the target when its capsule is within attackMissDistance;
//   Attack2  2 MP: summons skeletons round itself, one more each cast than the cast before
//            left standing (at most six per cast), alternating the two kinds it knows.
// Summons fight on the summoner's side with its attack and extra HP. SkeletonArray keeps
// them in the order they came, living ones packed at the front; a summon with every slot
// full sacrifices the oldest. "skel_happy" summons jump as they rise; "skel_angry" ones
// enrage when the summoner is the strongest of the ordinary units round them.
#include <vector>

#include "game/units/UnitBace.h"

namespace platform {
class AudioClip;
}

namespace game {

class SkeletonPoisonMage : public UnitBace {
public:
    TemplateRef stantTemplate1, stantTemplate2;  // the two kinds it summons, alternately
    const platform::AudioClip* attackClip = nullptr;
    std::vector<platform::Ref<platform::GameObject>> SkeletonArray =
        std::vector<platform::Ref<platform::GameObject>>(6);

    static constexpr float kVolume = 0.47f;
    static constexpr float kSummonRadius = 3;
    static constexpr float kEnrageRadius = 3;
    static constexpr int kMaxExtraSummons = 5;

    void Attack();
    void Attack2();

    void Start() override;
    void PoolNeeds(PoolWarmUp& warm, int copies) const override;

    /// Summons counted at the end of the last cast; free slots found by the last summon.
    int LastCount() const { return SkeletonLastCount; }
    int FreeSlots() const { return iArray; }

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        UnitBace::Fields(f);
        f.Field("stantTemplate1", &SkeletonPoisonMage::stantTemplate1)
            .Field("stantTemplate2", &SkeletonPoisonMage::stantTemplate2)
            .Field("attackClip", &SkeletonPoisonMage::attackClip)
            .Field("SkeletonArray", &SkeletonPoisonMage::SkeletonArray);
    }

private:
    void Sound();
    void SummonOne();
    bool Enrages(UnitBace& summon);
    /// Packs the living summons to the front; returns the number of free slots.
    int Compact();

    bool noCost = false;
    TemplateRef stantTemplate;
    bool enragedFalse = false;
    int SkeletonLastCount = 0;
    int iArray = 0;
    int iTemplate = 1;
    std::vector<platform::Collider*> scratch_;
};

}  // namespace game
