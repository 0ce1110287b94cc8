#include "game/runes/RuneText.h"

#include <cmath>

#include "game/control/PlayerManager.h"
#include "game/runes/RunesList.h"
#include "game/units/UnitBace.h"
#include "platform/text/Lang.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using platform::NumberText;
using platform::TextBuf;

// The catalogue keys of a rune kind: "rune.<id>.name", ".stat" and ".desc".
const char* KeyId(RuneName name) {
    switch (name) {
        case RuneName::攻撃力増加: return "attack";
        case RuneName::魔法攻撃力増加: return "attackPower";
        case RuneName::生命力増加: return "hp";
        case RuneName::魔力増加: return "mp";
        case RuneName::攻撃速度増加: return "attackSpeed";
        case RuneName::防御力増加: return "armor";
        case RuneName::回復力増加: return "restore";
        case RuneName::会心率増加: return "critAttack";
        case RuneName::会心ダメッジ増加: return "critDamage";
        case RuneName::回避率増加: return "dodge";
        case RuneName::移動速度増加: return "moveSpeed";
        case RuneName::none: break;
    }
    return nullptr;
}

TextBuf Key(RuneName name, const char* part) {
    TextBuf k;
    if (const char* id = KeyId(name)) {
        k.append("rune.");
        k.append(id);
        k.push_back('.');
        k.append(part);
    }
    return k;
}

// Each writer appends to a TextBuf on the stack and the finished line goes into the
// widget's own string, whose capacity stays from one fight to the next, so filling a row
// allocates nothing.
void Percent(TextBuf& out, float share) { NumberText::Percent(out, std::lround(share * 100.0f)); }

void Factor(TextBuf& out, float v) {
    TextBuf n;
    NumberText::Fixed(n, v, 2);
    TextBuf f;
    f.Format("format.factor", {n});
    out.append(f);
}

void Plus(TextBuf& out, std::string_view v) {
    TextBuf f;
    f.Format("format.plus", {v});
    out.append(f);
}

// "label now → after", or "label gain" without a hero.
void Line(std::string& out, RuneName name, bool hasHero, const TextBuf& now, const TextBuf& after,
          const TextBuf& gain) {
    const std::string& label = platform::Lang::Text(Key(name, "stat"));
    if (hasHero)
        platform::Lang::Format(out, "runes.effect.change", {label, now, after});
    else
        platform::Lang::Format(out, "runes.effect.gain", {label, gain});
}

}  // namespace

std::string RuneKey(RuneName name, std::string_view part) {
    if (!KeyId(name)) return {};
    return std::string("rune.").append(KeyId(name)).append(1, '.').append(part);
}

void RuneValueText(float value, std::string& out) {
    TextBuf t;
    if (value <= 1)
        NumberText::Percent(t, static_cast<int>(value * 100.0f));
    else
        NumberText::Shortest(t, value);
    out.assign(t.view());
}

std::string RuneValueText(float value) {
    std::string out;
    RuneValueText(value, out);
    return out;
}

void RuneEffectText(const Runes& rune, const UnitBace* hero, std::string& out) {
    const int gi = RunesList::ValueCheckInt(rune, true, rune.count);
    const float gf = RunesList::ValueCheckFloat(rune, true, rune.count);
    const bool h = hero != nullptr;
    TextBuf now, after, gain;
    auto ints = [&](int v) {
        NumberText::Int(now, v);
        NumberText::Int(after, v + gi);
        TextBuf g;
        if (gi >= 0) {
            NumberText::Int(g, gi);
            Plus(gain, g);
        } else {
            NumberText::Int(gain, gi);
        }
    };
    // "×1.50" style factors and "10%" style shares, with the gain as "+0.50" / "+10%".
    auto factor = [&](float v) {
        Factor(now, v);
        Factor(after, v + gf);
        TextBuf g;
        NumberText::Fixed(g, gf, 2);
        Plus(gain, g);
    };
    auto share = [&](float v) {
        Percent(now, v);
        Percent(after, v + gf);
        TextBuf g;
        Percent(g, gf);
        Plus(gain, g);
    };
    switch (rune.name) {
        case RuneName::攻撃力増加: ints(h ? hero->attack : 0); break;
        case RuneName::魔法攻撃力増加: ints(h ? hero->attackPower : 0); break;
        case RuneName::生命力増加: ints(h ? hero->hpMax : 0); break;
        case RuneName::魔力増加: ints(h ? hero->mpMax : 0); break;
        case RuneName::防御力増加: ints(h ? hero->armor : 0); break;
        case RuneName::回復力増加: {
            const int hp = h ? hero->restoreHp : 0, mp = h ? hero->restoreMp : 0;
            auto both = [&](TextBuf& t, int a, int b) {
                TextBuf x, y;
                NumberText::Int(x, a);
                NumberText::Int(y, b);
                TextBuf line;
                line.Format("runes.effect.hpmp", {x, y});
                t.append(line);
            };
            both(now, hp, mp);
            both(after, hp + gi, mp + gi);
            TextBuf g;
            NumberText::Int(g, gi);
            if (gi >= 0)
                Plus(gain, g);
            else
                gain.append(g);
            break;
        }
        case RuneName::攻撃速度増加: factor(h ? hero->AttackSpeed() : 0); break;
        case RuneName::会心率増加: share(h ? hero->critAttack : 0); break;
        case RuneName::会心ダメッジ増加: factor(h ? hero->critDamage : 0); break;
        case RuneName::回避率増加: share(h ? hero->dodge : 0); break;
        case RuneName::移動速度増加: {
            // On foot: `move` is in hundredths of a unit per second, scaled by the speed factor.
            const float speed = h ? hero->MoveSpeed() : 1;
            const int move = h ? hero->move : 0;
            NumberText::Fixed(now, move / 100.0f * speed, 1);
            NumberText::Fixed(after, (move + gi) / 100.0f * speed, 1);
            TextBuf g;
            NumberText::Fixed(g, gi / 100.0f, 1);
            Plus(gain, g);
            break;
        }
        case RuneName::none: out.clear(); return;
    }
    Line(out, rune.name, h, now, after, gain);
}

std::string RuneEffectText(const Runes& rune, const UnitBace* hero) {
    std::string out;
    RuneEffectText(rune, hero, out);
    return out;
}

void ShowRune(const Runes& rune, const RuneWidgets& w) {
    if (w.slot) w.slot->sprite = rune.image;
    if (w.name) w.name->text = platform::Lang::Text(Key(rune.name, "name"));
    if (w.count) {
        TextBuf t;
        NumberText::Int(t, rune.count);
        w.count->text.assign(t.view());
    }
    if (w.max) {
        TextBuf t;
        NumberText::Int(t, rune.max);
        w.max->text.assign(t.view());
    }
    if (w.value) RuneValueText(rune.value, w.value->text);
    if (w.description) {
        if (rune.description.empty())
            w.description->text.clear();
        else
            w.description->text = platform::Lang::Text(rune.description);
    }
    if (w.effect) {
        const PlayerManager* pm = PlayerManager::Instance();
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
