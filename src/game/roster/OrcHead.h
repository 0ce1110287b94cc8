#pragma once
// OrcHead: a standard monster whose one skill is a bursting ball of dark flame.
#include "game/units/UnitBace.h"

namespace game {

class OrcHead : public UnitBace {
public:
    /// Builds the attack into skills.attack and binds it to MyAttack; other slots untouched.
    void InitSkill(SkillUnit& skills) override;
    void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
};

}  // namespace game
