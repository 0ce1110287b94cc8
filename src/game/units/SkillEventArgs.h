#pragma once
// The argument texts of a skill clip's timed events, comma-separated:
//   Spell: anchor ("left", "right", anything else = middle)
//   Touch: anchor, angle, power, continue flag, slot
//     angle and power are decimal numbers with a point as separator (never the locale's);
//     empty or absent = default (0 and 1). Continue flag: empty or absent = this touch may
//     end the skill, any text = more touches follow. Slot: empty, or one of "passive",
//     "attack", "skill", "ultimate", "item" (run that slot's skill for this touch).
// Blanks around a field are ignored.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AnimationClip;
}

namespace game {

struct SpellEventArgs {
    std::string_view anchor;
};

struct TouchEventArgs {
    std::string_view anchor;
    bool hasAngle = false;
    float angle = 0;
    bool hasPower = false;
    float power = 1;
    bool continues = false;
    std::string_view slot;  // empty: the running skill
};

/// Fills out from text (views into text). Returns false with a description in error (when
/// given) if a number field is not a number or the slot is not a slot name; the fields read
/// before the fault keep their values.
bool ParseTouchArgs(std::string_view text, TouchEventArgs& out, std::string* error = nullptr);
bool ParseSpellArgs(std::string_view text, SpellEventArgs& out);

/// Checks the Touch texts of every clip; throws platform::ContentError naming the clip, the
/// event and what was expected for the first bad one. The game manager runs it over all
/// loaded clips when it starts, so a bad text is reported at start-up, not mid-fight.
void CheckSkillEventTexts(const std::vector<const platform::AnimationClip*>& clips);

}  // namespace game
