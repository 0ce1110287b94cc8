#pragma once
// How a rune reads on screen: its name and description from the language catalogue, its
// value text and the exact effect of taking it, and the filling of the widgets a rune row or
// the rune notice carries. Numbers come from platform::NumberText, the sentence patterns
// ("runes.effect.change": "{0} {1} → {2}") from the catalogue.
#include <string>
#include <string_view>

#include "game/runes/Runes.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class UnitBace;

/// The catalogue key of a rune kind's `part` ("name", "stat" or "desc"): "rune.attack.name";
/// empty for none.
std::string RuneKey(RuneName name, std::string_view part);

/// "10%" for 0.1, "100%" for 1 (a value up to 1 is a share: its hundredfold, truncated, and
/// "%"), otherwise the shortest decimal text of the value ("20", "2.5").
std::string RuneValueText(float value);
/// The same text written into out (its capacity kept).
void RuneValueText(float value, std::string& out);

/// What taking this copy (at its rank, rune.count) does to the hero, in numbers: the stat
/// now and after, for example "攻撃力 30 → 50". Without a hero only the gain ("攻撃力 +20").
std::string RuneEffectText(const Runes& rune, const UnitBace* hero);
/// The same text written into out (its capacity kept); empty for a rune of name none.
void RuneEffectText(const Runes& rune, const UnitBace* hero, std::string& out);

/// The widgets of a rune row or notice; any of them may be nullptr (skipped).
struct RuneWidgets {
    platform::Image* slot = nullptr;
    platform::Text* name = nullptr;
    platform::Text* count = nullptr;
    platform::Text* max = nullptr;
    platform::Text* value = nullptr;
    platform::Text* description = nullptr;
    platform::Text* effect = nullptr;  // the exact effect for the current hero
};

/// Icon, name, rank, max, value text, description and effect of the rune, in the current
/// language.
void ShowRune(const Runes& rune, const RuneWidgets& w);
/// Empty icon, name, description and effect; "0" in rank, max and value.
void ClearRune(const RuneWidgets& w);

}  // namespace game
