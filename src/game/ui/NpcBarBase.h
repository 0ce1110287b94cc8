#pragma once
// A bar floating over a unit (the catalog's NpcBar template carries it): HP and MP sliders
// and, behind the HP slider, a trailing slider that closes a fresh loss step by step so the
// player sees how much a blow took. The party manager takes bars from the pool and points
// them at the hero and at the hero's target.
//
// Life: InitTarget points the bar at a unit and starts the trailing step (every
// GameManager::invokeLoopTime); every frame the bar reads the unit's HP and MP and stands 3
// units above it; at 0 HP, or when the party manager lets go, DestroyNpcBarByPool cancels
// the trailing step and files the bar back in the pool. The bar survives scene loads.
//
// returnCount counts the returns to the pool: a holder that remembers the count it saw when
// it took the bar can tell whether the bar has gone back (and maybe out again to someone
// else) since, without asking the pool.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace platform {
class Node;
}

namespace game {

class NpcBarGird;
class UnitBace;

class NpcBarBase : public platform::Component {
public:
    ~NpcBarBase() override;

    static constexpr float kHeightAboveUnit = 3;
    static constexpr float kTrailFraction = 0.1f;  // share of the open loss closed per step

    platform::Ref<UnitBace> target;
    platform::Node* trs = nullptr;
    platform::Ref<platform::Slider> sliderHp;
    platform::Ref<platform::Slider> sliderHpAni;
    platform::Ref<platform::Slider> sliderMp;
    platform::Ref<NpcBarGird> hpBar;
    int damage = 0;  // HP lost that the trailing bar has not caught up with yet

    // Integer views of the sliders. Setters do nothing without their slider; values are
    // clamped to [0, max]. Setting ValueHp below the current value adds the loss to
    // damage; setting it to 0 returns the bar to the pool.
    int MaxValueHp() const;
    void SetMaxValueHp(int v);
    int ValueHp() const;
    void SetValueHp(int v);
    int ValueHpAni() const;
    void SetValueHpAni(int v);
    int MaxValueMp() const;
    void SetMaxValueMp(int v);
    int ValueMp() const;
    void SetValueMp(int v);

    /// Points the bar at unit (green HP fill for the hero, red otherwise), levels the trail
    /// and (re)starts the trailing step.
    void InitTarget(UnitBace* unit);
    /// Cancels the trailing step, levels the trail and files the bar back in the pool. A
    /// bar already back in the pool is left alone (it must not be filed twice).
    void DestroyNpcBarByPool();
    /// Whether the bar is back in the pool (since its last InitTarget).
    bool InPool() const { return inPool_; }
    unsigned returnCount() const { return returnCount_; }

    void Awake() override;
    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("sliderHp", &NpcBarBase::sliderHp)
            .Field("sliderHpAni", &NpcBarBase::sliderHpAni)
            .Field("sliderMp", &NpcBarBase::sliderMp)
            .Field("hpBar", &NpcBarBase::hpBar)
            .Field("damage", &NpcBarBase::damage);
    }

private:
    void SetAniBar();
    int ClampHp(int v) const;

    bool inPool_ = false;
    unsigned returnCount_ = 0;
};

}  // namespace game
