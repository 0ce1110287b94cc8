#pragma once
// The explosion mage, a scripted monster: its skill records come from its template and carry
// no actions; the clips of those skills call these methods by name (animation events).
//   Attack     a homing bullet at the target (10, type attack);
//   Attack1_2  a large bullet that only shows;
//   Attack2_2  5 MP: a chain of 11 explosions running away from the mage along its facing,
//              two at once and then one every 0.07 s; a unit in its path is hurt at most
//              twice (attackPower x 0.5 + 6 of type skill, then attackPower x 0.3 + 3 of
//              type no);
//   Attack3    10 MP: one explosion of radius 5 on the target (or 5 units ahead without
//              one), attackPower + 12 of type skill to every unit in it;
//   Attack3_2  10 MP: the same with radius 10 and attackPower + 36.
// Victims are found by area queries (ScriptedKit::Victims); the mage's own side is spared by
// the damage rules. The bullets come from the catalog's Fireball.
#include <vector>

#include "game/units/UnitBace.h"
#include "platform/core/Routine.h"

namespace game {

class BakuenMahotukai : public UnitBace {
public:
    static constexpr int kChainSteps = 11;
    static constexpr float kChainStepFactor = 0.3f;  // the i-th step moves on by i x 0.3
    static constexpr float kChainWait = 0.07f;
    static constexpr float kChainRadius = 1.5f;

    void Attack();
    void Attack1_2();
    void Attack2_2();
    void Attack3();
    void Attack3_2();

    void Start() override;
    void PoolNeeds(PoolWarmUp& warm, int copies) const override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        UnitBace::Fields(f);
    }

private:
    void Blast(float radius, float scale, int bonus);
    void ChainStep();
    platform::Routine ExplosionChain();

    TemplateRef bulletTemplate;
    std::vector<platform::Ref<platform::GameObject>> DamageList2;  // hit once by this chain
    std::vector<platform::Ref<platform::GameObject>> DamageList3;  // hit twice by it
    [[maybe_unused]] bool AutoAttack = false;  // declared by the class; no step reads it

    // The chain's own state between its steps.
    platform::Vec3 chainPos_;
    platform::Vec3 chainDir_;
    int ii = 0;

    std::vector<platform::Collider*> scratch_;
    std::vector<UnitBace*> victims_;
};

}  // namespace game
