#pragma once
// The fixed table of the eleven rune templates and their stat appliers.
//
// The gain of one copy depends on its rank (the copies held once it is gained): ranks up to
// upRank - 1 add the base value, ranks from upRank to max add value x upPara, higher ranks
// (and rank 0) add nothing. Each gain is applied once, when the copy is gained, so a unit's
// stats after n copies are the sum of the gains of ranks 1..n.
//
// The numbers of the table never change, so the appliers are plain functions reading the
// fixed table: a rune copied out of one table stays valid after the table is rebuilt.
#include <map>

#include "game/runes/Runes.h"

namespace game {

class GameConf;

class RunesList {
public:
    /// The eleven templates, rank 1, with the catalog's rune icons when conf is given (an
    /// icon missing from the catalog stays nullptr).
    explicit RunesList(const game::GameConf* conf = nullptr);

    Runes attack, attackPower, hp, mp, attackSpeed, armor, restore, critAttack, critDamage, dodge,
        moveSpeed;

    /// Binds each template's applier and adds the eleven templates to dicRunes under their
    /// names (existing entries of the same names are replaced).
    void Init(std::map<RuneName, Runes>& dicRunes);

    /// Gain of one copy at rank `count`: the integer parts of value and upPara multiplied;
    /// negative when add is false; 0 at rank 0 or above max.
    static int ValueCheckInt(const Runes& runes, bool add, int count);
    /// The same in floating point.
    static float ValueCheckFloat(const Runes& runes, bool add, int count);

    /// The fixed template of a kind (no icon, no applier bound); nullptr for none or an
    /// unknown number.
    static const Runes* Template(RuneName name);

    // The appliers (see RuneApply). Hp and Mp raise the current value with the maximum.
    // MoveSpeed adds its gain to `move` (hundredths of a unit per second), so each rank makes
    // the hero half a unit per second faster on foot.
    static void Attack(UnitBace* npc, bool add, int count);
    static void AttackPower(UnitBace* npc, bool add, int count);
    static void Hp(UnitBace* npc, bool add, int count);
    static void Mp(UnitBace* npc, bool add, int count);
    static void AttackSpeed(UnitBace* npc, bool add, int count);
    static void Armor(UnitBace* npc, bool add, int count);
    static void Restore(UnitBace* npc, bool add, int count);
    static void CritAttack(UnitBace* npc, bool add, int count);
    static void CritDamage(UnitBace* npc, bool add, int count);
    static void Dodge(UnitBace* npc, bool add, int count);
    static void MoveSpeed(UnitBace* npc, bool add, int count);
};

}  // namespace game
