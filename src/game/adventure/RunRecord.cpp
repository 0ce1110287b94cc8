#include "game/adventure/RunRecord.h"

#include "game/units/UnitBace.h"

namespace game {

namespace {
HitSource gScope = HitSource::unknown;

int KindIndex(UnitName k) {
    const int i = static_cast<int>(k);
    return i >= 0 && i < kUnitKinds ? i : -1;
}
}  // namespace

const char* HitSourceName(HitSource s) {
    switch (s) {
        case HitSource::attack: return "attack";
        case HitSource::skill: return "skill";
        case HitSource::ultimate: return "ultimate";
        case HitSource::item: return "item";
        case HitSource::summon: return "summon";
        case HitSource::other: return "other";
        case HitSource::unknown: break;
    }
    return "";
}

HitSource HitSourceOf(const UnitBace* unit) {
    if (!unit) return HitSource::unknown;
    const Skill* s = unit->runningSkill;
    if (!s) return HitSource::other;
    if (s->skillName == SkillName::仲間召喚) return HitSource::summon;
    switch (s->skillAni) {
        case SkillAni::attack: return HitSource::attack;
        case SkillAni::skill: return HitSource::skill;
        case SkillAni::ultimate: return HitSource::ultimate;
        case SkillAni::item: return HitSource::item;
        case SkillAni::passive: break;
    }
    return HitSource::other;
}

HitSourceScope::HitSourceScope(HitSource source) : previous_(gScope) { gScope = source; }
HitSourceScope::~HitSourceScope() { gScope = previous_; }
HitSource HitSourceScope::Current() { return gScope; }

void RunRecord::Begin(float now, const UnitName* companion1, const UnitName* companion2) {
    *this = RunRecord{};
    active = true;
    startTime = now;
    const UnitName* c[2] = {companion1, companion2};
    for (int i = 0; i < 2; ++i)
        if (c[i]) {
            hasCompanion[static_cast<size_t>(i)] = true;
            companionKind[static_cast<size_t>(i)] = *c[i];
        }
}

RunRecord::Fight* RunRecord::Current() {
    if (fightCount <= 0 || fightCount > kMaxFights) return nullptr;
    return &fights[static_cast<size_t>(fightCount - 1)];
}

const RunRecord::Fight* RunRecord::FightAt(int i) const {
    if (i < 0 || i >= fightCount || i >= kMaxFights) return nullptr;
    return &fights[static_cast<size_t>(i)];
}

void RunRecord::FightStart(float now) {
    if (!active) return;
    ++fightCount;
    if (Fight* f = Current()) {
        *f = Fight{};
        f->start = now;
    }
}

void RunRecord::FightMonsters(int monsters) {
    if (Fight* f = active ? Current() : nullptr) f->monsters = monsters;
}

void RunRecord::Offer(RuneName rune, int rank) {
    Fight* f = active ? Current() : nullptr;
    if (!f || f->ended || f->offerCount >= kOffers) return;
    f->offered[static_cast<size_t>(f->offerCount)] = rune;
    f->offeredRank[static_cast<size_t>(f->offerCount)] = rank;
    ++f->offerCount;
}

void RunRecord::Pick(RuneName rune) {
    if (Fight* f = active ? Current() : nullptr; f && !f->ended) f->picked = rune;
}

void RunRecord::FightEnd(float now, bool wasCleared) {
    if (!active) return;
    if (wasCleared) ++cleared;
    Fight* f = Current();
    if (!f || f->ended) return;
    f->ended = true;
    f->cleared = wasCleared;
    f->seconds = now - f->start;
}

void RunRecord::End(float now, bool wasClear) {
    if (!active) return;
    active = false;
    ended = true;
    clear = wasClear;
    endTime = now;
}

void RunRecord::Hit(const UnitBace& victim, const UnitBace* attacker, const UnitBace* hero,
                    bool victimIsEnemy, DamageType type, int n) {
    if (!active || n <= 0 || type == DamageType::heal || type == DamageType::self) return;
    const HitSource scoped = HitSourceScope::Current();
    const HitSource source = scoped != HitSource::unknown ? scoped : HitSourceOf(attacker);
    if (victimIsEnemy) {
        if (!attacker) {
            fieldDamage += n;
        } else if (attacker == hero) {
            heroDamage[static_cast<size_t>(source == HitSource::unknown ? HitSource::other
                                                                        : source)] += n;
        } else {
            int c = -1;
            for (int i = 0; i < 2; ++i)
                if (hasCompanion[static_cast<size_t>(i)] &&
                    companionKind[static_cast<size_t>(i)] == attacker->unitName)
                    c = i;
            if (c >= 0)
                companionDamage[static_cast<size_t>(c)] += n;
            else
                otherFriendlyDamage += n;
        }
        return;
    }
    if (&victim != hero) return;
    const int k = attacker ? KindIndex(attacker->unitName) : -1;
    if (k >= 0)
        takenByKind[static_cast<size_t>(k)] += n;
    else
        takenFromField += n;
}

void RunRecord::HeroFelled(const UnitBace* attacker, DamageType type) {
    if ((!active && !ended) || heroFell) return;
    const HitSource scoped = HitSourceScope::Current();
    const int k = attacker ? KindIndex(attacker->unitName) : -1;
    heroFell = true;
    killerKnown = k >= 0;
    if (killerKnown) killerKind = attacker->unitName;
    killerSource = !attacker                      ? HitSource::unknown
                   : scoped != HitSource::unknown ? scoped
                                                  : HitSourceOf(attacker);
    killerType = type;
}

int64_t RunRecord::DealtTotal() const {
    int64_t t = otherFriendlyDamage + fieldDamage;
    for (int64_t d : heroDamage) t += d;
    for (int64_t d : companionDamage) t += d;
    return t;
}

}  // namespace game
