#pragma once
// The fill colours of the floating damage numbers (the damage code picks one per hit). The
// numbers' dark outline (the TextDamage template) must stand off every one of them.
#include "platform/math/ColorRGBA.h"

namespace game::damage_colors {

inline constexpr platform::ColorRGBA kMissColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
inline constexpr platform::ColorRGBA kHealColor{0, 1, 0, 1};
inline constexpr platform::ColorRGBA kCritColor{1, 0, 0, 1};
inline constexpr platform::ColorRGBA kSkillColor{0, 1, 1, 1};
inline constexpr platform::ColorRGBA kAttackColor{1, 0.5f, 0, 1};
inline constexpr platform::ColorRGBA kOtherColor{1, 1, 1, 1};

inline constexpr platform::ColorRGBA kAll[] = {kMissColor,  kHealColor,   kCritColor,
                                               kSkillColor, kAttackColor, kOtherColor};

}  // namespace game::damage_colors
