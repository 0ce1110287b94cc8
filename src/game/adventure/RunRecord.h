#pragma once
// What happened in one adventure run, kept as it happens for the end screen and for balance
// sweeps: each fight's length, wave size and rune offer, the damage the party dealt by its
// source, the damage the hero took by the kind of monster that dealt it, and the blow that
// felled the hero. The progression manager owns one and begins it when the run starts.
//
// Every array has its size fixed here, so noting a hit or a fight never touches the heap
// (hits land inside fixed steps). Fights past kMaxFights are counted but not kept.
#include <array>
#include <cstdint>

#include "game/frame/GameEnums.h"
#include "game/runes/RuneName.h"

namespace game {

class UnitBace;

/// What a friendly unit's damage is credited to.
enum class HitSource : int8_t {
    attack = 0,
    skill,
    ultimate,
    item,
    summon,  // the fifth button: the companion summon kept in the item slot's list
    other,   // no skill running: passives, buffs, auras, regeneration
    unknown = -1,
};
inline constexpr int kHitSources = 6;

/// "attack", "skill", "ultimate", "item", "summon", "other"; "" for unknown.
const char* HitSourceName(HitSource s);
/// The source of a blow `unit` deals now: its running skill's slot (the summon when the
/// skill is the companion summon), other when none runs. unknown for nullptr.
HitSource HitSourceOf(const UnitBace* unit);

/// While one lives, hits are credited to `source` instead of the attacker's running skill:
/// a projectile or an area effect names the skill it was made by, which may have ended
/// long before the hit. Scopes nest; unknown means "ask the attacker".
class HitSourceScope {
public:
    explicit HitSourceScope(HitSource source);
    ~HitSourceScope();
    HitSourceScope(const HitSourceScope&) = delete;
    HitSourceScope& operator=(const HitSourceScope&) = delete;
    static HitSource Current();

private:
    HitSource previous_;
};

inline constexpr int kUnitKinds = 32;  // UnitName values 0..31

struct RunRecord {
    static constexpr int kMaxFights = 16;
    static constexpr int kOffers = 3;

    struct Fight {
        float start = 0;    // game seconds when the fight began
        float seconds = 0;  // its length; set when it ends
        int monsters = 0;   // the released wave
        bool ended = false;
        bool cleared = false;
        int offerCount = 0;
        std::array<RuneName, kOffers> offered{};
        std::array<int, kOffers> offeredRank{};  // the rank the offer would reach
        RuneName picked = RuneName::none;
    };

    bool active = false;  // between Begin and End
    bool ended = false;
    bool clear = false;
    float startTime = 0, endTime = 0;

    int fightCount = 0;  // fights begun (may exceed kMaxFights)
    int cleared = 0;
    std::array<Fight, kMaxFights> fights{};

    // Damage dealt to the enemy side.
    std::array<int64_t, kHitSources> heroDamage{};
    std::array<UnitName, 2> companionKind{};
    std::array<bool, 2> hasCompanion{};
    std::array<int64_t, 2> companionDamage{};
    int64_t otherFriendlyDamage = 0;  // other friendly units
    int64_t fieldDamage = 0;          // blows with no attacker (spikes)

    // Damage the hero took.
    std::array<int64_t, kUnitKinds> takenByKind{};
    int64_t takenFromField = 0;

    // The blow that felled the hero.
    bool heroFell = false;
    bool killerKnown = false;  // false: no attacker (the field)
    UnitName killerKind = UnitName::RookieNight;
    HitSource killerSource = HitSource::unknown;
    DamageType killerType = DamageType::no;

    /// Starts a new record; the companions are the kinds the party may summon.
    void Begin(float now, const UnitName* companion1, const UnitName* companion2);
    void FightStart(float now);
    void FightMonsters(int monsters);
    /// The offer of the current fight's rune choice (called once per offered row).
    void Offer(RuneName rune, int rank);
    void Pick(RuneName rune);
    void FightEnd(float now, bool cleared);
    void End(float now, bool clear);

    /// A blow of n points that landed: victim and attacker as TakeDamage saw them (attacker
    /// may be nullptr), hero the party's hero, victimIsEnemy whether the victim is on the
    /// enemy side. Heals and self damage are not blows.
    void Hit(const UnitBace& victim, const UnitBace* attacker, const UnitBace* hero,
             bool victimIsEnemy, DamageType type, int n);
    /// The hero is down for good after a blow by attacker (its death was not averted). Also
    /// taken right after End, which the hero's death may have set off.
    void HeroFelled(const UnitBace* attacker, DamageType type);

    /// The fight now running or last run; nullptr before the first.
    Fight* Current();
    const Fight* FightAt(int i) const;  // nullptr past what is kept
    int64_t DealtTotal() const;
};

}  // namespace game
