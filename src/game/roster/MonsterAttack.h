#pragma once
// The four attack patterns of the standard monsters and the attack record they share.
// Every "enemy" test goes through the caster's own groups, so a pattern works the same for
// a monster and for a companion of the hero.
#include "game/frame/GameEnums.h"
#include "game/units/Skill.h"
#include "game/units/SkillPara.h"

namespace game {

class UnitBace;

namespace MonsterAttack {

/// The attack record: the Skill defaults, then skillAni attack, spell click, max 5 and the
/// kind's name, movement mode, range (s) and cooldown (s). The action is left unbound.
Skill Record(SkillName name, AiType aiType, float spellDistance, float coolTime);

/// Instant hit on target when its collider surface is within my->attackDistance (measured
/// along the line between the two positions); power x attack, damage type attack.
void MeleeStrike(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
/// A level flame along the caster's facing (line bullet, range spellDistance) and a dash
/// behind it over the same distance.
void FlameDash(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
/// An area bullet from para.bulletPos carrying 10 x power, whatever the caster's stats.
void FlameBall(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);
/// Jumps onto the target's position; no damage of its own.
void Leap(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para);

}  // namespace MonsterAttack
}  // namespace game
