#pragma once
// What the probe step reads besides fields: a unit's animator, the projectiles and area
// effects a unit owns, and the floating damage texts shown since the last look. Each
// returns the probe line's "values" object; they throw ScenarioError at where when what
// they read is not there.
#include <string>

#include "platform/content/Json.h"

namespace game {

class ScenarioContext;
class UnitBace;

class ScenarioProbes {
public:
    using Json = platform::Json;

    /// {"layers": [{"layer", "state", "clip", "normalizedTime", "weight"}, ...],
    ///  "parameters": {name: bool or float, ...}} (triggers read true while set).
    static Json Animator(const UnitBace& unit, const std::string& unitName,
                         const std::string& where);
    /// The live projectiles (pooled and ended ones are left out) whose owner is the unit, in
    /// object creation order: [{"name", "position", "attack", "dis", "hits"}, ...].
    static Json Projectiles(ScenarioContext& ctx, const UnitBace& unit);
    /// The live area effects whose owner is the unit: [{"name", "position", "attack",
    /// "hits", "isAble"}, ...].
    static Json Effects(ScenarioContext& ctx, const UnitBace& unit);
    /// The texts started since the last texts probe: [{"text", "color", "size", "unit"}].
    static Json Texts(ScenarioContext& ctx, const std::string& where);
    /// Every label on screen as the player reads it, in drawing order: the UI is laid out
    /// for the current screen size and each shown Text with a text gives
    /// {"node": its object path, "text", "rect": [x, y, width, height]} (pixels from the
    /// bottom-left corner, to a tenth).
    static Json Labels(ScenarioContext& ctx);
};

}  // namespace game
