/*
 * Defines the game's shared sets of values and gives each value its text. The first half declares
 * the scoped enumerations; the second specialises platform::EnumNames for each of them, using a
 * macro that makes value and text from one token. NameOf joins the halves by asking the platform
 * for the text and turning a miss into an empty string. The halves are kept in step by hand: an
 * enumerator added without a table entry still compiles but has no text.
 */
#pragma once
// The enumerations every part of the game shares. Values are stored as 32-bit integers and
// never change: content, save files and tuning tables store them by number. Several names
// are used as text at run time (animator state and parameter names, file names), so each
// enumeration has a name table (platform::EnumNames) and content may spell an enumerator by
// name as well. Japanese enumerators are spelled as the game shows them.
#include <cstdint>
#include <utility>

#include "platform/content/EnumNames.h"

namespace game {

// Numbers run from 0 to 31 without a gap, so the next kind takes 32. They must stay distinct,
// because PlayerManager::dicAllSkills is keyed by them: two kinds with one number would share one
// skill kit. Being a std::map, it also iterates in this order, RookieNight first.
enum class UnitName : int32_t {
    RookieNight = 0,
    DarkMage = 1,
    GoldenChicken = 2,
    SkeletonAngry = 3,
    SkeletonBigHead = 4,
    DragonHead = 5,
    GhostHead = 6,
    MummyHead = 7,
    OrcHead = 8,
    SkeletonHead = 9,
    WerewolfHead = 10,
    ZombieHead = 11,
    // The remaining monster kinds, so that every template carries a name of its own (the
    // party's skill table is keyed by it). Appended after the fixed values above.
    BatThirstyBlock = 12,
    DarkTreant = 13,
    DeathKnightBlock = 14,
    FatBatUndead = 15,
    FatGhostSoul = 16,
    // The name table takes its text from this spelling, so a rename here also changes the string
    // that NameOf returns and that content may use.
    FatSpiderPosion = 17,
    GhostAcidClaw = 18,
    GhostPhantomBlock = 19,
    GolemRock = 20,
    OneEyedBatDark = 21,
    PlantOneHead = 22,
    ScarecrowBlue = 23,
    SkeletonFireKing = 24,
    SkeletonIceWarrior = 25,
    SkeletonLithingArcher = 26,
    TreasureChestMonster = 27,
    BakuenMahotukai = 28,
    CatMagician = 29,
    GoblinArcher = 30,
    SkeletonPoisonMage = 31,
};

// The identifiers themselves become the run-time text, so the file's encoding has to survive
// editing: NameOf(SkillName::斬撃) yields 斬撃. The English notes beside them are never used as text.
enum class SkillName : int32_t {
    // A zero-initialised SkillName is this one. Its text is "no", not an empty string, so test for
    // the enumerator rather than for empty text.
    no = 0,
    不滅意志 = 1,          // immortal will
    斬撃 = 2,              // slash
    防御 = 3,              // defence
    連斬 = 4,              // chain slash
    ダークオーラ = 5,      // dark aura
    ダークフレーム = 6,    // dark flame
    ダーク連射 = 7,        // dark rapid fire
    ダークマキシマム = 8,  // dark maximum
    仲間召喚 = 9,          // summon companions
};

enum class SpellType : int32_t { no = 0, click = 1, keep = 2, loop = 3, select = 4 };

/// The five skill slots; the name is the animator state of the slot and the stem of its
/// parameters ("attackSpeed", "skillLoop", "ultimateKeep", ...).
enum class SkillAni : int32_t { passive = 0, attack = 1, skill = 2, ultimate = 3, item = 4 };

// There is no "none" here: a zero-initialised value means attackSolo, unlike SpellType or
// DamageType, where zero is no.
enum class SkillType : int32_t {
    attackSolo = 0,
    aoe = 1,
    heal = 2,
    buff = 3,
    deBuff = 4,
    defend = 5
};

enum class TextDamageWay : int32_t { Up = 0, Left = 1, Right = 2, LeftUp = 3, RightUp = 4 };

enum class DamageRange : int32_t { no = 0, cylinder = 1, hemisphere = 2, cone = 3 };

// Some names recur in other enumerations under other numbers: attack is 2 here but 1 in SkillAni,
// skill is 3 here but 2 there, and heal is 4 here but 2 in SkillType. Casting from one to the
// other would pick the wrong value.
enum class DamageType : int32_t { no = 0, self = 1, attack = 2, skill = 3, heal = 4, poison = 5 };

enum class BulletType : int32_t { solo = 0, aoe = 1, line = 2 };

enum class BuffType : int32_t { plus = 0, minus = 1, stun = 2, slow = 3, canNot = 4 };

// Values go up in tens, so they are not indexes: 10 is wait, while 1 matches no enumerator and
// NameOf gives "" for it. Adding one to start does not lead to wait.
enum class BuffState : int32_t { start = 0, wait = 10, cold = 20 };

enum class QuestStatus : int32_t { battle = 0, next = 1, clear = 2, over = 3 };

/// Movement mode of an AI controller. friendlyFllow is 100, not 8.
enum class AiType : int32_t {
    no = 0,
    chase = 1,
    random = 2,
    runAway = 3,
    pingPlr = 4,
    pingPud = 5,
    around = 6,
    keepHome = 7,
    // The jump leaves 8 to 99 without a meaning, so a loop or an array sized by the number of
    // modes would miss this one.
    friendlyFllow = 100,
};

enum class ItemType : int32_t { Hp = 0, Mp = 1 };

/// Text of an enumerator as the game uses it ("attack", "ダークオーラ"); "" for a value
/// outside the enumeration.
template <class E>
const char* NameOf(E v) {
    // The fixed 32-bit base lets any stored number be cast to the enumeration, so an unknown one
    // can arrive here. The platform's null becomes "", which callers can append to safely:
    // "attack" plus "Speed" makes a parameter name, and an unknown slot adds nothing.
    const char* n = platform::EnumName(v);
    return n ? n : "";
}

}  // namespace game

namespace platform {

// Uses v twice, as the enumerator and, through #v, as its text: RR_ENUM_NAME(UnitName, DarkMage)
// gives { game::UnitName::DarkMage, "DarkMage" }. The two can't drift apart, and a name that isn't
// in the enumeration fails to compile. The game:: prefix is needed because the tables sit in
// namespace platform.
#define RR_ENUM_NAME(E, v) \
    std::pair<game::E, const char*> { game::E::v, #v }

// C++ requires a specialisation to be declared before the first use that would instantiate it.
// NameOf may stand above the tables because it is a template, but a call to it for one of these
// enumerations has to come after them.
template <>
struct EnumNames<game::UnitName> {
    static constexpr std::pair<game::UnitName, const char*> values[] = {
        RR_ENUM_NAME(UnitName, RookieNight),
        RR_ENUM_NAME(UnitName, DarkMage),
        RR_ENUM_NAME(UnitName, GoldenChicken),
        RR_ENUM_NAME(UnitName, SkeletonAngry),
        RR_ENUM_NAME(UnitName, SkeletonBigHead),
        RR_ENUM_NAME(UnitName, DragonHead),
        RR_ENUM_NAME(UnitName, GhostHead),
        RR_ENUM_NAME(UnitName, MummyHead),
        RR_ENUM_NAME(UnitName, OrcHead),
        RR_ENUM_NAME(UnitName, SkeletonHead),
        RR_ENUM_NAME(UnitName, WerewolfHead),
        RR_ENUM_NAME(UnitName, ZombieHead),
        RR_ENUM_NAME(UnitName, BatThirstyBlock),
        RR_ENUM_NAME(UnitName, DarkTreant),
        RR_ENUM_NAME(UnitName, DeathKnightBlock),
        RR_ENUM_NAME(UnitName, FatBatUndead),
        RR_ENUM_NAME(UnitName, FatGhostSoul),
        RR_ENUM_NAME(UnitName, FatSpiderPosion),
        RR_ENUM_NAME(UnitName, GhostAcidClaw),
        RR_ENUM_NAME(UnitName, GhostPhantomBlock),
        RR_ENUM_NAME(UnitName, GolemRock),
        RR_ENUM_NAME(UnitName, OneEyedBatDark),
        RR_ENUM_NAME(UnitName, PlantOneHead),
        RR_ENUM_NAME(UnitName, ScarecrowBlue),
        RR_ENUM_NAME(UnitName, SkeletonFireKing),
        RR_ENUM_NAME(UnitName, SkeletonIceWarrior),
        RR_ENUM_NAME(UnitName, SkeletonLithingArcher),
        RR_ENUM_NAME(UnitName, TreasureChestMonster),
        RR_ENUM_NAME(UnitName, BakuenMahotukai),
        RR_ENUM_NAME(UnitName, CatMagician),
        RR_ENUM_NAME(UnitName, GoblinArcher),
        RR_ENUM_NAME(UnitName, SkeletonPoisonMage),
    };
};

template <>
struct EnumNames<game::SkillName> {
    static constexpr std::pair<game::SkillName, const char*> values[] = {
        RR_ENUM_NAME(SkillName, no),
        RR_ENUM_NAME(SkillName, 不滅意志),
        RR_ENUM_NAME(SkillName, 斬撃),
        RR_ENUM_NAME(SkillName, 防御),
        RR_ENUM_NAME(SkillName, 連斬),
        RR_ENUM_NAME(SkillName, ダークオーラ),
        RR_ENUM_NAME(SkillName, ダークフレーム),
        RR_ENUM_NAME(SkillName, ダーク連射),
        RR_ENUM_NAME(SkillName, ダークマキシマム),
        RR_ENUM_NAME(SkillName, 仲間召喚),
    };
};

template <>
struct EnumNames<game::SpellType> {
    static constexpr std::pair<game::SpellType, const char*> values[] = {
        RR_ENUM_NAME(SpellType, no),     RR_ENUM_NAME(SpellType, click),
        RR_ENUM_NAME(SpellType, keep),   RR_ENUM_NAME(SpellType, loop),
        RR_ENUM_NAME(SpellType, select),
    };
};

template <>
struct EnumNames<game::SkillAni> {
    // These texts double as animator state names and parameter stems, so renaming a slot means
    // renaming the states and parameters in the animator as well.
    static constexpr std::pair<game::SkillAni, const char*> values[] = {
        RR_ENUM_NAME(SkillAni, passive), RR_ENUM_NAME(SkillAni, attack),
        RR_ENUM_NAME(SkillAni, skill),   RR_ENUM_NAME(SkillAni, ultimate),
        RR_ENUM_NAME(SkillAni, item),
    };
};

template <>
struct EnumNames<game::SkillType> {
    static constexpr std::pair<game::SkillType, const char*> values[] = {
        RR_ENUM_NAME(SkillType, attackSolo), RR_ENUM_NAME(SkillType, aoe),
        RR_ENUM_NAME(SkillType, heal),       RR_ENUM_NAME(SkillType, buff),
        RR_ENUM_NAME(SkillType, deBuff),     RR_ENUM_NAME(SkillType, defend),
    };
};

template <>
struct EnumNames<game::TextDamageWay> {
    static constexpr std::pair<game::TextDamageWay, const char*> values[] = {
        RR_ENUM_NAME(TextDamageWay, Up),      RR_ENUM_NAME(TextDamageWay, Left),
        RR_ENUM_NAME(TextDamageWay, Right),   RR_ENUM_NAME(TextDamageWay, LeftUp),
        RR_ENUM_NAME(TextDamageWay, RightUp),
    };
};

template <>
struct EnumNames<game::DamageRange> {
    static constexpr std::pair<game::DamageRange, const char*> values[] = {
        RR_ENUM_NAME(DamageRange, no),
        RR_ENUM_NAME(DamageRange, cylinder),
        RR_ENUM_NAME(DamageRange, hemisphere),
        RR_ENUM_NAME(DamageRange, cone),
    };
};

template <>
struct EnumNames<game::DamageType> {
    // "attack" and "skill" appear in the SkillAni table too, so the text alone doesn't tell which
    // enumeration it came from; a lookup by name needs the type.
    static constexpr std::pair<game::DamageType, const char*> values[] = {
        RR_ENUM_NAME(DamageType, no),     RR_ENUM_NAME(DamageType, self),
        RR_ENUM_NAME(DamageType, attack), RR_ENUM_NAME(DamageType, skill),
        RR_ENUM_NAME(DamageType, heal),   RR_ENUM_NAME(DamageType, poison),
    };
};

template <>
struct EnumNames<game::BulletType> {
    static constexpr std::pair<game::BulletType, const char*> values[] = {
        RR_ENUM_NAME(BulletType, solo),
        RR_ENUM_NAME(BulletType, aoe),
        RR_ENUM_NAME(BulletType, line),
    };
};

template <>
struct EnumNames<game::BuffType> {
    static constexpr std::pair<game::BuffType, const char*> values[] = {
        RR_ENUM_NAME(BuffType, plus), RR_ENUM_NAME(BuffType, minus),  RR_ENUM_NAME(BuffType, stun),
        RR_ENUM_NAME(BuffType, slow), RR_ENUM_NAME(BuffType, canNot),
    };
};

template <>
struct EnumNames<game::BuffState> {
    // Each entry carries its value beside its text, so the gaps between 0, 10 and 20 need no
    // filler rows.
    static constexpr std::pair<game::BuffState, const char*> values[] = {
        RR_ENUM_NAME(BuffState, start),
        RR_ENUM_NAME(BuffState, wait),
        RR_ENUM_NAME(BuffState, cold),
    };
};

template <>
struct EnumNames<game::QuestStatus> {
    static constexpr std::pair<game::QuestStatus, const char*> values[] = {
        RR_ENUM_NAME(QuestStatus, battle),
        RR_ENUM_NAME(QuestStatus, next),
        RR_ENUM_NAME(QuestStatus, clear),
        RR_ENUM_NAME(QuestStatus, over),
    };
};

template <>
struct EnumNames<game::AiType> {
    // Nine rows cover 0 to 7 and 100; a row's position is not its value, as friendlyFllow in the
    // ninth place shows.
    static constexpr std::pair<game::AiType, const char*> values[] = {
        RR_ENUM_NAME(AiType, no),
        RR_ENUM_NAME(AiType, chase),
        RR_ENUM_NAME(AiType, random),
        RR_ENUM_NAME(AiType, runAway),
        RR_ENUM_NAME(AiType, pingPlr),
        RR_ENUM_NAME(AiType, pingPud),
        RR_ENUM_NAME(AiType, around),
        RR_ENUM_NAME(AiType, keepHome),
        RR_ENUM_NAME(AiType, friendlyFllow),
    };
};

template <>
struct EnumNames<game::ItemType> {
    static constexpr std::pair<game::ItemType, const char*> values[] = {
        RR_ENUM_NAME(ItemType, Hp),
        RR_ENUM_NAME(ItemType, Mp),
    };
};

#undef RR_ENUM_NAME

}  // namespace platform
