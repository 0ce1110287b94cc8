#include "game/frame/NameKeys.h"

#include "platform/text/Lang.h"

namespace game {

namespace {
// The skills' enumerators are the game's Japanese names; keys stay ASCII.
const char* SkillKeyId(SkillName s) {
    switch (s) {
        case SkillName::不滅意志: return "immortalWill";
        case SkillName::斬撃: return "slash";
        case SkillName::防御: return "defence";
        case SkillName::連斬: return "chainSlash";
        case SkillName::ダークオーラ: return "darkAura";
        case SkillName::ダークフレーム: return "darkFlame";
        case SkillName::ダーク連射: return "darkRapidFire";
        case SkillName::ダークマキシマム: return "darkMaximum";
        case SkillName::仲間召喚: return "summon";
        case SkillName::no: break;
    }
    return nullptr;
}
}  // namespace

std::string UnitNameKey(UnitName kind) {
    const char* n = NameOf(kind);
    return *n ? std::string("unit.") + n : std::string();
}

std::string SkillNameKey(SkillName skill) {
    const char* id = SkillKeyId(skill);
    return id ? std::string("skill.") + id : std::string();
}

std::string UnitNameText(UnitName kind) {
    const std::string key = UnitNameKey(kind);
    if (key.empty()) return {};
    return platform::Lang::Has(key) ? platform::Lang::Text(key) : std::string(NameOf(kind));
}

std::string SkillNameText(SkillName skill) {
    const std::string key = SkillNameKey(skill);
    return key.empty() ? std::string() : platform::Lang::Text(key);
}

}  // namespace game
