/*
 * Formats a rune's numbers as text and puts them into widgets. RuneEffectText asks RunesList for
 * the gain at the rune's rank, picks a style by kind (whole number, factor, share, or a special
 * case) and lets Line join the label with either now and after or the bare gain. ShowRune fills
 * the widgets that are present, taking the hero from PlayerManager, and ClearRune empties them.
 * The overloads that return a string wrap those that write into a given one.
 */
#include "game/runes/RuneText.h"

#include <algorithm>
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

// Each writer appends to out: the screens format into their widgets' own strings, whose
// capacity stays from one fight to the next, so filling a row allocates nothing.
void AppendInt(std::string& out, int v) {
    // Sixteen characters are enough for any 32-bit int, sign included (at most 11). to_chars
    // writes no terminator, so r.ptr marks the end.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendShortest(std::string& out, float v) {
    char buf[32];
    // Without a precision, to_chars gives the fewest digits that read back as the same float, so
    // 2.5 stays "2.5".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendFixed(std::string& out, float v, int decimals) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    // snprintf returns the length it wanted to write, which can exceed the buffer; the clamp to 31
    // keeps append inside what was really written.
    if (n > 0) out.append(buf, static_cast<size_t>(std::min(n, static_cast<int>(sizeof buf) - 1)));
}

void AppendPercent(std::string& out, float share) {
    // Rounded rather than truncated, so a sum of shares that lands a hair under a whole percent
    // does not show one percent less.
    AppendInt(out, static_cast<int>(std::lround(share * 100.0f)));
    out += '%';
}

void AppendSigned(std::string& out, int g) {
    // Zero also gets a plus; a negative number brings its own minus.
    if (g >= 0) out += '+';
    AppendInt(out, g);
}

// "label now → after", or "label gain" without a hero; the three parts are writers.
template <class Now, class After, class Gain>
void Line(std::string& out, const char* label, bool hasHero, Now now, After after, Gain gain) {
    // assign drops the old text, so the writers that follow only need to append. Just the writers
    // of the chosen form are called.
    out.assign(label);
    out += ' ';
    if (hasHero) {
        now();
        out += " → ";
        after();
    } else {
        gain();
    }
}

}  // namespace

void RuneValueText(float value, std::string& out) {
    out.clear();
    // The test is on the number alone, not on the kind: 0.8 reads "80%", while 20 is written as it
    // is.
    if (value <= 1) {
        AppendInt(out, static_cast<int>(value * 100.0f));
        out += '%';
        return;
    }
    AppendShortest(out, value);
}

std::string RuneValueText(float value) {
    std::string out;
    RuneValueText(value, out);
    return out;
}

void RuneEffectText(const Runes& rune, const UnitBace* hero, std::string& out) {
    // The gain is that of this one copy, not the total of all ranks. An attack rune of base 20 at
    // rank 7, where it doubles, gives 40, so a hero with attack 30 reads "30 → 70". Rank 0 or a
    // rank above max gives 0, and now and after are then equal.
    const int gi = RunesList::ValueCheckInt(rune, true, rune.count);
    const float gf = RunesList::ValueCheckFloat(rune, true, rune.count);
    // Guards each use of hero below. The fallback values passed without a hero are never printed,
    // because Line then calls only the gain writer.
    const bool h = hero != nullptr;
    auto ints = [&](const char* label, int now) {
        Line(
            out, label, h, [&] { AppendInt(out, now); }, [&] { AppendInt(out, now + gi); },
            [&] { AppendSigned(out, gi); });
    };
    // "×1.50" style factors and "10%" style shares, with the gain as "+0.50" / "+10%".
    auto factor = [&](const char* label, float now) {
        Line(
            out, label, h,
            [&] {
                out += "×";
                AppendFixed(out, now, 2);
            },
            [&] {
                out += "×";
                AppendFixed(out, now + gf, 2);
            },
            [&] {
                out += '+';
                AppendFixed(out, gf, 2);
            });
    };
    auto share = [&](const char* label, float now) {
        Line(
            out, label, h, [&] { AppendPercent(out, now); }, [&] { AppendPercent(out, now + gf); },
            [&] {
                out += '+';
                AppendPercent(out, gf);
            });
    };
    switch (rune.name) {
        case RuneName::攻撃力増加: return ints("攻撃力", h ? hero->attack : 0);
        case RuneName::魔法攻撃力増加: return ints("魔法攻撃力", h ? hero->attackPower : 0);
        case RuneName::生命力増加: return ints("最大HP", h ? hero->hpMax : 0);
        case RuneName::魔力増加: return ints("最大MP", h ? hero->mpMax : 0);
        case RuneName::防御力増加: return ints("防御力", h ? hero->armor : 0);
        case RuneName::回復力増加: {
            const int hp = h ? hero->restoreHp : 0, mp = h ? hero->restoreMp : 0;
            auto both = [&](int a, int b) {
                out += "HP ";
                AppendInt(out, a);
                out += "・MP ";
                AppendInt(out, b);
            };
            // One gain goes to both HP and MP recovery, so the form without a hero prints it once.
            return Line(
                out, "回復力", h, [&] { both(hp, mp); }, [&] { both(hp + gi, mp + gi); },
                [&] { AppendSigned(out, gi); });
        }
        case RuneName::攻撃速度増加: return factor("攻撃速度", h ? hero->AttackSpeed() : 0);
        case RuneName::会心率増加: return share("会心率", h ? hero->critAttack : 0);
        case RuneName::会心ダメッジ増加: return factor("会心ダメッジ", h ? hero->critDamage : 0);
        case RuneName::回避率増加: return share("回避率", h ? hero->dodge : 0);
        case RuneName::移動速度増加: {
            // On foot: `move` is in hundredths of a unit per second, scaled by the speed factor.
            const float speed = h ? hero->MoveSpeed() : 1;
            const int move = h ? hero->move : 0;
            // With move 300 and a speed factor of 1, a gain of 50 reads "3.0 → 3.5". The form
            // without a hero leaves the factor out and reads "+0.5".
            return Line(
                out, "移動速度", h, [&] { AppendFixed(out, move / 100.0f * speed, 1); },
                [&] { AppendFixed(out, (move + gi) / 100.0f * speed, 1); },
                [&] {
                    out += '+';
                    AppendFixed(out, gi / 100.0f, 1);
                });
        }
        case RuneName::none: break;
    }
    // Reached when no kind matched; out may still hold the text of an earlier rune.
    out.clear();
}

std::string RuneEffectText(const Runes& rune, const UnitBace* hero) {
    std::string out;
    RuneEffectText(rune, hero, out);
    return out;
}

void ShowRune(const Runes& rune, const RuneWidgets& w) {
    if (w.slot) w.slot->sprite = rune.image;
    if (w.name) w.name->text = NameOf(rune.name);
    if (w.count) {
        // AppendInt adds to what is there, so the old number has to go first.
        w.count->text.clear();
        AppendInt(w.count->text, rune.count);
    }
    if (w.max) {
        w.max->text.clear();
        AppendInt(w.max->text, rune.max);
    }
    if (w.value) RuneValueText(rune.value, w.value->text);
    if (w.description) w.description->text = rune.description;
    if (w.effect) {
        const PlayerManager* pm = PlayerManager::Instance();
        // Without a player manager or a hero, the text falls back to the gain alone.
        RuneEffectText(rune, pm ? pm->Hero() : nullptr, w.effect->text);
    }
}

void ClearRune(const RuneWidgets& w) {
    if (w.slot) w.slot->sprite = nullptr;
    if (w.name) w.name->text.clear();
    // Writes a one-character text in place instead of building a new string.
    if (w.count) w.count->text.assign(1, '0');
    if (w.max) w.max->text.assign(1, '0');
    if (w.value) w.value->text.assign(1, '0');
    if (w.description) w.description->text.clear();
    if (w.effect) w.effect->text.clear();
}

}  // namespace game
