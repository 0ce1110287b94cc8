#pragma once
// DragonHead: a standard monster whose one skill is a leap onto its target.
#include "game/units/UnitBace.h"

namespace game {

class DragonHead : public UnitBace {
public:
    /// Builds the attack into skills.attack and binds it to MyAttack; other slots untouched.
    void InitSkill(SkillUnit& skills) override;
    void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
};

}  // namespace game
