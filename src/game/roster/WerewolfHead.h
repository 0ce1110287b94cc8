#pragma once
// WerewolfHead: a standard monster whose one skill is a dark flame that it rushes after.
#include "game/units/UnitBace.h"

namespace game {

class WerewolfHead : public UnitBace {
public:
    /// Builds the attack into skills.attack and binds it to MyAttack; other slots untouched.
    void InitSkill(SkillUnit& skills) override;
    void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
};

}  // namespace game
