#pragma once
// The knight hero. It adds no state to UnitBace: its kit is four skill records and the
// handlers they point to.
//   passive 不滅意志  collapses instead of dying, gets up and cannot die for a while (the
//                     passive buff does the work);
//   attack  斬撃      a three-step combo of short blue slash volumes;
//   skill   防御      a looping guard stance (the guard buff: -80 % damage, slowed when hit);
//   ultimate 連斬     red slash volumes, or, when charged by hits taken, one travelling red
//                     slash wave whose reach is the charge times 2.5.
// The same records are built on the catalog template too (the party manager collects kits
// by calling InitSkill there), so every handler acts only on the caster it is given.
#include "game/units/UnitBace.h"

namespace game {

class RookieNight : public UnitBace {
public:
    void InitSkill(SkillUnit& skills) override;

    // Skill actions, run by the touch events of the skill animations.
    static void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
    static void MySkill(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
    static void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
    static void MyPassive(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
    // Install and removal hooks.
    static void InitUltimate(UnitBace* my, Skill& skill);
    static void DesUltimate(UnitBace* my, Skill& skill);
    static void InitPassive(UnitBace* my, Skill& skill);
    static void DesPassive(UnitBace* my, Skill& skill);

    /// Reach of the charged wave per point of charge.
    static constexpr float kWaveReachPerCharge = 2.5f;
    static constexpr float kWaveSpeed = 20;
    /// Flat part of the ultimate's damage, added to the spell power.
    static constexpr int kUltimateBase = 30;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        UnitBace::Fields(f);
    }
};

}  // namespace game
