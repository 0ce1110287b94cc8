/*
 * Gives this monster the FlameBall pattern as its attack, through a record built in InitSkill.
 */
#include "game/roster/OrcHead.h"

#include "game/roster/MonsterAttack.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(OrcHead);

void OrcHead::InitSkill(SkillUnit& skills) {
    UnitBace::InitSkill(skills);
    // The 6 is also the ball's range: at speed 10 it is covered in 0.6 s.
    skills.attack = MonsterAttack::Record(SkillName::ダークフレーム, AiType::pingPlr, 6.0f, 0.8f);
    // The lambda captures this, so the record must not outlive this object.
    skills.attack.skill = [this](UnitBace* my, UnitBace* target, Skill& skill,
                                 const SkillPara& para) { MyAttack(my, target, skill, para); };
}

void OrcHead::MyAttack(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para) {
    MonsterAttack::FlameBall(my, target, skill, para);
}

}  // namespace game
