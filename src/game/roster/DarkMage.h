#pragma once
// The dark mage hero. Like the knight it adds no state to UnitBace: its kit is four skill
// records and the handlers they point to.
//   passive  ダークオーラ     every coolTime (5 s) a dark aura bursts at the mage's feet and
//                             slows the enemies it touches (the passive buff does the work);
//   attack   ダークフレーム   a flame ball that bursts into an area of fire;
//   skill    ダーク連射       a level flame through every enemy in a line, each knocked back;
//   ultimate ダークマキシマム a held spell: on release a burst round the mage, then a
//                             lasting cone of flame whose life grows with the hold.
// The same records are built on the catalog template too (the party manager collects kits
// by calling InitSkill there), so every handler acts only on the caster it is given.
#include "game/units/UnitBace.h"

namespace game {

class BulletBase;

class DarkMage : public UnitBace {
public:
    void InitSkill(SkillUnit& skills) override;

    // Skill actions, run by the touch events of the skill animations.
    static void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
    static void MySkill(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
    static void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
    // Install and removal hooks of the passive.
    static void InitPassive(UnitBace* my, Skill& skill);
    static void DesPassive(UnitBace* my, Skill& skill);

    /// Life in seconds of the ultimate's cone after a hold of keepTime seconds: 2 s for
    /// holds up to 3 s, then ten seconds for every second held beyond 2.
    static float ConeLife(float keepTime);

    static constexpr float kBallSpeed = 10;
    static constexpr float kLineSpeed = 10;
    static constexpr float kPushDistance = 3;
    static constexpr float kPushSpeed = 5;
    static constexpr float kConeLoop = 0.2f;  // s between the cone's re-hits
    static constexpr float kConeInnerRadius = 3.4f;
    static constexpr float kConeHeight = 2.5f;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        UnitBace::Fields(f);
    }

private:
    static void Backmove(UnitBace* target, BulletBase* bullet);
};

}  // namespace game
