#pragma once
// The catalogue keys of the names a player reads for the game's kinds: "unit.OrcHead" for a
// unit kind (heroes, companions, monsters) and "skill.slash" for a skill. Each kind has its
// key in every catalogue (a test walks the enumerations).
#include <string>

#include "game/frame/GameEnums.h"

namespace game {

/// "unit." and the kind's enumerator; empty for a value outside the enumeration.
std::string UnitNameKey(UnitName kind);
/// "skill." and the skill's key name; empty for SkillName::no and values outside it.
std::string SkillNameKey(SkillName skill);

/// The kind's name in the current language (the enumerator itself when no catalogue has it).
std::string UnitNameText(UnitName kind);
/// The skill's name in the current language; empty for SkillName::no.
std::string SkillNameText(SkillName skill);

}  // namespace game
