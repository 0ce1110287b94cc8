#include "game/runes/RunesList.h"

#include "game/frame/GameConf.h"
#include "game/runes/RuneText.h"
#include "game/units/UnitBace.h"

namespace game {
namespace {

Runes Make(RuneName name, int max, int upRank, float upPara, float value) {
    Runes r;
    r.name = name;
    r.description = RuneKey(name, "desc");
    r.count = 1;
    r.max = max;
    r.upRank = upRank;
    r.upPara = upPara;
    r.value = value;
    return r;
}

// The templates in kind order (index = kind - 1).
const Runes (&Table())[kRuneKinds] {
    static const Runes table[kRuneKinds] = {
        Make(RuneName::攻撃力増加, 8, 7, 2, 20),
        Make(RuneName::魔法攻撃力増加, 8, 7, 2, 50),
        Make(RuneName::生命力増加, 8, 7, 2, 50),
        Make(RuneName::魔力増加, 8, 7, 2, 50),
        Make(RuneName::攻撃速度増加, 5, 3, 2, 0.8f),
        Make(RuneName::防御力増加, 8, 7, 2, 10),
        Make(RuneName::回復力増加, 5, 4, 2, 10),
        Make(RuneName::会心率増加, 5, 5, 3, 0.1f),
        Make(RuneName::会心ダメッジ増加, 5, 5, 3, 0.5f),
        Make(RuneName::回避率増加, 3, 0, 0, 0.1f),
        Make(RuneName::移動速度増加, 2, 0, 0, 50),
    };
    return table;
}

// The name must be a real kind: none would give index -1. Template is the checked lookup.
const Runes& T(RuneName name) { return Table()[static_cast<int>(name) - 1]; }

int Vci(RuneName name, bool add, int count) {
    return RunesList::ValueCheckInt(T(name), add, count);
}
float Vcf(RuneName name, bool add, int count) {
    return RunesList::ValueCheckFloat(T(name), add, count);
}

}  // namespace

RunesList::RunesList(const game::GameConf* conf)
    : attack(T(RuneName::攻撃力増加)),
      attackPower(T(RuneName::魔法攻撃力増加)),
      hp(T(RuneName::生命力増加)),
      mp(T(RuneName::魔力増加)),
      attackSpeed(T(RuneName::攻撃速度増加)),
      armor(T(RuneName::防御力増加)),
      restore(T(RuneName::回復力増加)),
      critAttack(T(RuneName::会心率増加)),
      critDamage(T(RuneName::会心ダメッジ増加)),
      dodge(T(RuneName::回避率増加)),
      moveSpeed(T(RuneName::移動速度増加)) {
    // Without a configuration the runes are complete except for their icons, which stay null.
    if (!conf) return;
    const ImageRunes& im = conf->imageRunes;
    attack.image = im.attack;
    attackPower.image = im.attackPower;
    hp.image = im.hp;
    mp.image = im.mp;
    attackSpeed.image = im.attackSpeed;
    armor.image = im.armor;
    restore.image = im.restore;
    critAttack.image = im.critAttack;
    critDamage.image = im.critDamage;
    dodge.image = im.dodge;
    moveSpeed.image = im.moveSpeed;
}

void RunesList::Init(std::map<RuneName, Runes>& dicRunes) {
    // The appliers must be set before the loop below, because the map receives copies and later
    // changes to the members do not reach it. Entries already in the map under these names are
    // overwritten.
    attack.add = &Attack;
    attackPower.add = &AttackPower;
    hp.add = &Hp;
    mp.add = &Mp;
    attackSpeed.add = &AttackSpeed;
    armor.add = &Armor;
    restore.add = &Restore;
    critAttack.add = &CritAttack;
    critDamage.add = &CritDamage;
    dodge.add = &Dodge;
    moveSpeed.add = &MoveSpeed;
    for (const Runes* r : {&attack, &attackPower, &hp, &mp, &attackSpeed, &armor, &restore,
                           &critAttack, &critDamage, &dodge, &moveSpeed})
        dicRunes[r->name] = *r;
}

// The gain of the single copy at this rank. For attack (20, max 8, doubled from rank 7), ranks 1
// to 6 give 20 each, ranks 7 and 8 give 40 each, and rank 9 gives 0. To take a copy away, pass the
// rank it was added at, or the amounts may differ.
int RunesList::ValueCheckInt(const Runes& runes, bool add, int count) {
    if (count == 0 || count > runes.max) return 0;
    // Cuts off the fraction: a base of 0.8 would become 0, so kinds with fractional gains go
    // through ValueCheckFloat.
    int g = static_cast<int>(runes.value);
    if (runes.upRank != 0 && count >= runes.upRank) g = static_cast<int>(runes.upPara) * g;
    return add ? g : -g;
}

float RunesList::ValueCheckFloat(const Runes& runes, bool add, int count) {
    if (count == 0 || count > runes.max) return 0;
    float g = runes.value;
    // Critical rate at rank 5 gives 0.1 × 3 = 0.3. The test for upRank 0 matters for dodge: its
    // multiplier is 0 and would wipe out the gain.
    if (runes.upRank != 0 && count >= runes.upRank) g = runes.upPara * g;
    return add ? g : -g;
}

const Runes* RunesList::Template(RuneName name) {
    const int i = static_cast<int>(name);
    // Gives nullptr for none and for numbers outside the kinds, so callers must check the result.
    return i >= 1 && i <= kRuneKinds ? &Table()[i - 1] : nullptr;
}

void RunesList::Attack(UnitBace* npc, bool add, int count) {
    if (npc) npc->attack += Vci(RuneName::攻撃力増加, add, count);
}

void RunesList::AttackPower(UnitBace* npc, bool add, int count) {
    if (npc) npc->attackPower += Vci(RuneName::魔法攻撃力増加, add, count);
}

void RunesList::Hp(UnitBace* npc, bool add, int count) {
    if (!npc) return;
    const int g = Vci(RuneName::生命力増加, add, count);
    // Maximum and current HP move by the same amount, so a gain is usable at once and the missing
    // HP stays the same.
    npc->hpMax += g;
    npc->hp += g;
}

void RunesList::Mp(UnitBace* npc, bool add, int count) {
    if (!npc) return;
    const int g = Vci(RuneName::魔力増加, add, count);
    npc->mpMax += g;
    npc->mp += g;
}

void RunesList::AttackSpeed(UnitBace* npc, bool add, int count) {
    // Adds to the stored attackSpeed field but hands the result to the setter instead of writing
    // the field here.
    if (npc) npc->SetAttackSpeed(npc->attackSpeed + Vcf(RuneName::攻撃速度増加, add, count));
}

void RunesList::Armor(UnitBace* npc, bool add, int count) {
    if (npc) npc->armor += Vci(RuneName::防御力増加, add, count);
}

void RunesList::Restore(UnitBace* npc, bool add, int count) {
    if (!npc) return;
    const int g = Vci(RuneName::回復力増加, add, count);
    // The same gain goes to both recovery values, as the effect text also assumes.
    npc->restoreHp += g;
    npc->restoreMp += g;
}

void RunesList::CritAttack(UnitBace* npc, bool add, int count) {
    if (npc) npc->critAttack += Vcf(RuneName::会心率増加, add, count);
}

void RunesList::CritDamage(UnitBace* npc, bool add, int count) {
    if (npc) npc->critDamage += Vcf(RuneName::会心ダメッジ増加, add, count);
}

void RunesList::Dodge(UnitBace* npc, bool add, int count) {
    if (npc) npc->dodge += Vcf(RuneName::回避率増加, add, count);
}

void RunesList::MoveSpeed(UnitBace* npc, bool add, int count) {
    // The gain is in the units of `move`; putting it on the speed factor instead would make
    // the hero about fifty times faster.
    if (npc) npc->move += Vci(RuneName::移動速度増加, add, count);
}

}  // namespace game
