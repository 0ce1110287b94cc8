// The run record: which source a blow is credited to, what the hero took from whom, the
// blow that felled it, and fights and offers kept in fixed room.
#include <gtest/gtest.h>

#include "game/adventure/RunRecord.h"
#include "game/support/AiTestWorld.h"

namespace {

using game::HitSource;
using game::RunRecord;
using game::UnitName;

struct RecordWorld {
    ai_test::AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    game::UnitBace* mate = w.Unit({1, 0, 0}, w.Friends());
    game::UnitBace* stranger = w.Unit({2, 0, 0}, w.Friends());
    game::UnitBace* orc = w.Unit({0, 0, 3}, w.Enemies());
    RunRecord r;

    RecordWorld() {
        mate->unitName = UnitName::OrcHead;
        stranger->unitName = UnitName::GolemRock;
        orc->unitName = UnitName::GoblinArcher;
        const UnitName a = UnitName::OrcHead, b = UnitName::ZombieHead;
        r.Begin(10, &a, &b);
    }
};

TEST(RunRecord, DamageIsCreditedToTheSkillThatMadeTheBlow) {
    RecordWorld t;
    game::Skill attack = ai_test::MakeSkill(game::SkillAni::attack, 2, 1);
    game::Skill ult = ai_test::MakeSkill(game::SkillAni::ultimate, 2, 1);
    game::Skill summon = ai_test::MakeSkill(game::SkillAni::item, 2, 1, 0, game::AiType::runAway,
                                            game::SkillName::仲間召喚);
    struct Case {
        game::UnitBace* attacker;
        game::Skill* running;
        HitSource scope;
        game::DamageType type;
        int n;
    };
    const Case cases[] = {
        {t.hero, &attack, HitSource::unknown, game::DamageType::attack, 10},
        {t.hero, &ult, HitSource::unknown, game::DamageType::skill, 20},
        // A projectile names the skill it was made by, whatever runs now.
        {t.hero, &attack, HitSource::skill, game::DamageType::no, 40},
        {t.hero, &summon, HitSource::unknown, game::DamageType::no, 80},
        {t.hero, nullptr, HitSource::unknown, game::DamageType::poison, 160},
        {t.mate, nullptr, HitSource::unknown, game::DamageType::attack, 320},
        {t.stranger, nullptr, HitSource::unknown, game::DamageType::attack, 640},
        {nullptr, nullptr, HitSource::unknown, game::DamageType::no, 1280},
        // Heals and self damage are no blows.
        {t.hero, &attack, HitSource::unknown, game::DamageType::heal, 5000},
        {t.hero, &attack, HitSource::unknown, game::DamageType::self, 5000},
    };
    for (const Case& c : cases) {
        if (c.attacker) c.attacker->runningSkill = c.running;
        const game::HitSourceScope scope(c.scope);
        t.r.Hit(*t.orc, c.attacker, t.hero, true, c.type, c.n);
    }
    EXPECT_EQ(t.r.heroDamage[static_cast<size_t>(HitSource::attack)], 10);
    EXPECT_EQ(t.r.heroDamage[static_cast<size_t>(HitSource::ultimate)], 20);
    EXPECT_EQ(t.r.heroDamage[static_cast<size_t>(HitSource::skill)], 40);
    EXPECT_EQ(t.r.heroDamage[static_cast<size_t>(HitSource::summon)], 80);
    EXPECT_EQ(t.r.heroDamage[static_cast<size_t>(HitSource::other)], 160);
    EXPECT_EQ(t.r.companionDamage[0], 320);
    EXPECT_EQ(t.r.companionDamage[1], 0);
    EXPECT_EQ(t.r.otherFriendlyDamage, 640);
    EXPECT_EQ(t.r.fieldDamage, 1280);
    EXPECT_EQ(t.r.DealtTotal(), 2550);
    EXPECT_EQ(game::HitSourceScope::Current(), HitSource::unknown);  // scopes undo themselves
}

TEST(RunRecord, TheHeroTakesByKindAndTheFirstFellingBlowNamesTheKiller) {
    RecordWorld t;
    game::Skill bite = ai_test::MakeSkill(game::SkillAni::skill, 2, 1);
    t.orc->runningSkill = &bite;
    t.r.Hit(*t.hero, t.orc, t.hero, false, game::DamageType::skill, 30);
    t.r.Hit(*t.hero, nullptr, t.hero, false, game::DamageType::no, 7);     // spikes
    t.r.Hit(*t.mate, t.orc, t.hero, false, game::DamageType::attack, 99);  // not the hero
    EXPECT_EQ(t.r.takenByKind[static_cast<size_t>(UnitName::GoblinArcher)], 30);
    EXPECT_EQ(t.r.takenFromField, 7);
    EXPECT_FALSE(t.r.heroFell);
    t.r.End(50, false);  // the death may end the run before the blow is noted
    t.r.HeroFelled(t.orc, game::DamageType::skill);
    t.r.HeroFelled(nullptr, game::DamageType::no);  // only the first blow counts
    EXPECT_TRUE(t.r.heroFell);
    EXPECT_TRUE(t.r.killerKnown);
    EXPECT_EQ(t.r.killerKind, UnitName::GoblinArcher);
    EXPECT_EQ(t.r.killerSource, HitSource::skill);
    EXPECT_EQ(t.r.killerType, game::DamageType::skill);
    // Once ended, blows are no longer noted.
    t.r.Hit(*t.hero, t.orc, t.hero, false, game::DamageType::skill, 1000);
    EXPECT_EQ(t.r.takenByKind[static_cast<size_t>(UnitName::GoblinArcher)], 30);
}

TEST(RunRecord, FightsAndOffersAreKeptInFixedRoom) {
    RunRecord r;
    r.FightStart(1);  // before Begin: nothing
    EXPECT_EQ(r.fightCount, 0);
    r.Begin(5, nullptr, nullptr);
    r.FightStart(7);
    r.FightMonsters(4);
    for (int i = 1; i <= 5; ++i) r.Offer(static_cast<game::RuneName>(i), i);
    r.Pick(game::RuneName::魔法攻撃力増加);
    r.FightEnd(19.5f, true);
    r.Pick(game::RuneName::攻撃力増加);  // the fight is over: its pick stays
    const RunRecord::Fight* f = r.FightAt(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->monsters, 4);
    EXPECT_FLOAT_EQ(f->seconds, 12.5f);
    EXPECT_TRUE(f->cleared);
    EXPECT_EQ(f->offerCount, RunRecord::kOffers);
    EXPECT_EQ(f->offered[2], static_cast<game::RuneName>(3));
    EXPECT_EQ(f->picked, game::RuneName::魔法攻撃力増加);
    for (int i = 1; i < RunRecord::kMaxFights + 3; ++i) {
        r.FightStart(20.0f + static_cast<float>(i));
        r.FightEnd(21.0f + static_cast<float>(i), i % 2 == 0);
    }
    EXPECT_EQ(r.fightCount, RunRecord::kMaxFights + 3);
    EXPECT_EQ(r.FightAt(RunRecord::kMaxFights), nullptr);
    EXPECT_EQ(r.cleared, 1 + (RunRecord::kMaxFights + 2) / 2);
    r.End(60, true);
    EXPECT_TRUE(r.ended && r.clear && !r.active);
    EXPECT_FALSE(r.heroFell);
}

}  // namespace
