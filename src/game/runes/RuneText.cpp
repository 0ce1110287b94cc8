#include "game/runes/RuneText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/control/PlayerManager.h"
#include "game/runes/RunesList.h"
#include "game/units/UnitBace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

std::string Shortest(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// Prefix and text, appended rather than with `"x" + s`, which GCC 12 misreads as overlapping
// copies.
std::string Cat(const char* prefix, const std::string& s) {
    std::string out(prefix);
    out += s;
    return out;
}

std::string Percent(float share) {
    std::string out = std::to_string(static_cast<int>(std::lround(share * 100.0f)));
    out += '%';
    return out;
}

std::string Signed(int g) { return Cat(g >= 0 ? "+" : "", std::to_string(g)); }

// "label now → after", or "label +gain" without a hero.
std::string Line(const char* label, const std::string& now, const std::string& after,
                 const std::string& gain, bool hasHero) {
    std::string out(label);
    out += ' ';
    if (hasHero) {
        out += now;
        out += " → ";
        out += after;
    } else {
        out += gain;
    }
    return out;
}

}  // namespace

std::string RuneValueText(float value) {
    if (value <= 1) {
        std::string out = std::to_string(static_cast<int>(value * 100.0f));
        out += '%';
        return out;
    }
    return Shortest(value);
}

std::string RuneEffectText(const Runes& rune, const UnitBace* hero) {
    const int gi = RunesList::ValueCheckInt(rune, true, rune.count);
    const float gf = RunesList::ValueCheckFloat(rune, true, rune.count);
    const bool h = hero != nullptr;
    auto ints = [&](const char* label, int now) {
        return Line(label, std::to_string(now), std::to_string(now + gi), Signed(gi), h);
    };
    switch (rune.name) {
        case RuneName::攻撃力増加: return ints("攻撃力", h ? hero->attack : 0);
        case RuneName::魔法攻撃力増加: return ints("魔法攻撃力", h ? hero->attackPower : 0);
        case RuneName::生命力増加: return ints("最大HP", h ? hero->hpMax : 0);
        case RuneName::魔力増加: return ints("最大MP", h ? hero->mpMax : 0);
        case RuneName::防御力増加: return ints("防御力", h ? hero->armor : 0);
        case RuneName::回復力増加: {
            const int hp = h ? hero->restoreHp : 0, mp = h ? hero->restoreMp : 0;
            auto both = [](int a, int b) {
                return Cat("HP ", std::to_string(a)) + Cat("・MP ", std::to_string(b));
            };
            return Line("回復力", both(hp, mp), both(hp + gi, mp + gi), Signed(gi), h);
        }
        case RuneName::攻撃速度増加: {
            const float now = h ? hero->AttackSpeed() : 0;
            return Line("攻撃速度", Cat("×", Fixed(now, 2)), Cat("×", Fixed(now + gf, 2)),
                        Cat("+", Fixed(gf, 2)), h);
        }
        case RuneName::会心率増加: {
            const float now = h ? hero->critAttack : 0;
            return Line("会心率", Percent(now), Percent(now + gf), Cat("+", Percent(gf)), h);
        }
        case RuneName::会心ダメッジ増加: {
            const float now = h ? hero->critDamage : 0;
            return Line("会心ダメッジ", Cat("×", Fixed(now, 2)), Cat("×", Fixed(now + gf, 2)),
                        Cat("+", Fixed(gf, 2)), h);
        }
        case RuneName::回避率増加: {
            const float now = h ? hero->dodge : 0;
            return Line("回避率", Percent(now), Percent(now + gf), Cat("+", Percent(gf)), h);
        }
        case RuneName::移動速度増加: {
            // On foot: `move` is in hundredths of a unit per second, scaled by the speed factor.
            const float factor = h ? hero->MoveSpeed() : 1;
            const int move = h ? hero->move : 0;
            return Line("移動速度", Fixed(move / 100.0f * factor, 1),
                        Fixed((move + gi) / 100.0f * factor, 1), Cat("+", Fixed(gi / 100.0f, 1)),
                        h);
        }
        case RuneName::none: break;
    }
    return {};
}

void ShowRune(const Runes& rune, const RuneWidgets& w) {
    if (w.slot) w.slot->sprite = rune.image;
    if (w.name) w.name->text = NameOf(rune.name);
    if (w.count) w.count->text = std::to_string(rune.count);
    if (w.max) w.max->text = std::to_string(rune.max);
    if (w.value) w.value->text = RuneValueText(rune.value);
    if (w.description) w.description->text = rune.description;
    if (w.effect) {
        const PlayerManager* pm = PlayerManager::Instance();
        w.effect->text = RuneEffectText(rune, pm ? pm->Hero() : nullptr);
    }
}

void ClearRune(const RuneWidgets& w) {
    if (w.slot) w.slot->sprite = nullptr;
    if (w.name) w.name->text.clear();
    if (w.count) w.count->text.assign(1, '0');
    if (w.max) w.max->text.assign(1, '0');
    if (w.value) w.value->text.assign(1, '0');
    if (w.description) w.description->text.clear();
    if (w.effect) w.effect->text.clear();
}

}  // namespace game
