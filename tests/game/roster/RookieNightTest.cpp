/*
 * These tests put a RookieNight into a stepped combat world and follow its skills and the buffs
 * that carry their state. The standing passive buff turns a deadly hit into a fake death, then
 * immortality, then a cool-down, while the ultimate's buff shows the charge gathered from hits
 * taken. Some tests cast through Spelld and let the clips trigger the touches; others call the
 * static functions directly with a hand-made touch. The charge lives in the skill record as
 * nowChargePara, so tests of a charged ultimate set it there as well as in the touch. Buff phases
 * are told apart by their state and particle counts.
 */
#include <gtest/gtest.h>

#include "game/roster/BuffRookieNightPassive.h"
#include "game/roster/BuffRookieNightSkill.h"
#include "game/roster/BuffRookieNightUltimate.h"
#include "game/roster/RookieNight.h"
#include "game/support/CombatFixture.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/gfx/ParticleEmitter.h"

using combat_test::CombatFixture;
using game::BuffBase;
using game::BuffState;
using game::DamageType;
using game::RookieNight;
using game::Skill;
using game::SkillName;
using game::SpellType;
using game::UnitBace;

namespace {

// One knight at the origin and one enemy ahead of it, by default at 1.6 and so within reach of the
// slashes. Tests that need the knight left alone place the enemy 30 or more away.
struct Knight {
    CombatFixture c;
    UnitBace* knight = nullptr;
    UnitBace* dummy = nullptr;
    explicit Knight(platform::Vec3 dummyAt = {0, 0, 1.6f}) {
        knight = c.Unit({0, 0, 0}, c.f.Friends(), "RookieNight");
        dummy = c.Unit(dummyAt, c.f.Enemies());
    }
    // True while the knight's collider is in the list of friends. The fake death takes it out and
    // recovery puts it back, which hit points alone would not show, since they stay at 1 in both
    // phases.
    bool OnSide() const {
        auto& l = c.f.gm->friendsList;
        return std::find(l.begin(), l.end(), knight->col) != l.end();
    }
    BuffBase* Buff(const char* name) const { return BuffBase::Find(*knight, name); }
    // Gives -1 when the buff or its emitter is absent, so that a missing buff cannot be mistaken
    // for one showing 0 particles.
    int Particles(const char* name) const {
        BuffBase* b = Buff(name);
        auto* p = b ? b->GetComponent<platform::ParticleEmitter>() : nullptr;
        return p ? p->maxParticles : -1;
    }
    // Builds the argument of a touch from the right-hand bullet position. The charge passed here
    // is separate from the one stored in the skill record.
    game::SkillPara Touch(float power = 1, float charge = 0) const {
        game::SkillPara p;
        p.power = power;
        p.bulletPos = knight->bulletPosRight.Get();
        p.chargePara = charge;
        return p;
    }
    // Large enough to kill through the guard too: a reduction of 0.8 still leaves 200,000.
    void Lethal() { knight->TakeDamage(1e6f, dummy, DamageType::skill); }
};

int Lost(UnitBace* u) { return u->hpMax - u->hp; }

}  // namespace

TEST(RookieNight, TheKitHasItsFourRecordsAndItsTwoStandingBuffs) {
    Knight k;
    ASSERT_NE(k.knight, nullptr);
    ASSERT_NE(dynamic_cast<RookieNight*>(k.knight), nullptr);
    struct Row {
        Skill* s;
        SkillName name;
        SpellType spell;
        float distance, cool, keep, charge;
        int cost, max;
    };
    game::SkillUnit& s = k.knight->skills;
    // Later tests lean on these numbers: the passive's 8 s of immortality and 180 s cool-down, the
    // guard's 10 s hold and the ultimate's maximum charge of 3.
    const Row rows[] = {
        {&s.passive, SkillName::不滅意志, SpellType::no, 1.5f, 180, 8, 0, 0, 2},
        {&s.attack, SkillName::斬撃, SpellType::click, 3, 0, 0, 0, 0, 5},
        {&s.skill, SkillName::防御, SpellType::loop, 1.5f, 3, 10, 0, 10, 2},
        {&s.ultimate, SkillName::連斬, SpellType::click, 3, 5, 0, 3, 50, 2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.s->skillName, r.name);
        EXPECT_EQ(r.s->spell, r.spell);
        EXPECT_FLOAT_EQ(r.s->spellDistance, r.distance);
        EXPECT_FLOAT_EQ(r.s->coolTime, r.cool);
        EXPECT_FLOAT_EQ(r.s->keepTime, r.keep);
        EXPECT_FLOAT_EQ(r.s->chargePara, r.charge);
        EXPECT_EQ(r.s->cost, r.cost);
        EXPECT_EQ(r.s->max, r.max);
        EXPECT_TRUE(r.s->canMove);
        EXPECT_EQ(r.s->aiType, game::AiType::chase);
        EXPECT_TRUE(static_cast<bool>(r.s->skill));
    }
    // Passive and ultimate both need a hook to put their standing buff on and one to take it off;
    // the checks on the two buffs below depend on them.
    EXPECT_TRUE(s.passive.inIt && s.passive.desIt && s.ultimate.inIt && s.ultimate.desIt);
    ASSERT_NE(s.passive.overrClip, nullptr);
    EXPECT_EQ(s.passive.overrClip->name, "knight/passive");

    BuffBase* passive = k.Buff("RookieNightPassive");
    ASSERT_NE(passive, nullptr);
    EXPECT_EQ(passive->buffState, BuffState::wait);
    EXPECT_EQ(passive->gameObject().layer(),
              0);  // a visible knight's buffs are on the normal layer
    EXPECT_EQ(k.Particles("RookieNightPassive"), 5);
    BuffBase* charge = k.Buff("RookieNightUltimate");
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->transform().parent(), k.knight->bulletPosRight.Get());

    // Back to the pool: the removal hooks take both buffs off.
    k.knight->DestroyByPool();
    EXPECT_EQ(k.Buff("RookieNightPassive"), nullptr);
    EXPECT_EQ(k.Buff("RookieNightUltimate"), nullptr);
}

// The kit can be read from a template that was never spawned, including its clip. InitSkill must
// write only to the kit it is given, or every reader would alter the template.
TEST(RookieNight, TheKitCollectedFromTheCatalogTemplateIsComplete) {
    CombatFixture c;
    auto* tmpl = CombatFixture::Template("RookieNight").GetComponent<RookieNight>();
    ASSERT_NE(tmpl, nullptr);
    game::SkillUnit kit;
    tmpl->InitSkill(kit);
    EXPECT_EQ(kit.ultimate.skillName, SkillName::連斬);
    ASSERT_NE(kit.passive.overrClip, nullptr);
    EXPECT_EQ(kit.passive.overrClip->name, "knight/passive");
    EXPECT_EQ(tmpl->skills.attack.skillName,
              SkillName::no);  // the template's own slots stay as they are
}

TEST(RookieNight, TheComboLandsEverySlashOfItsThreeClips) {
    Knight k;
    // Critical hits are switched off so that the sum is exact.
    k.knight->critAttack = 0;
    const int a = k.knight->attack;
    for (int step = 0; step < 3; ++step) {
        k.knight->Spelld(k.knight->skills.attack);
        // Long enough for a clip to finish its touches before the next cast moves the combo on.
        k.c.Step(0.9f);
    }
    // attack and attack1 touch once at power 1; attack2 twice at 0.8 and 1.4.
    const int expected = a + a + static_cast<int>(0.8f * a) + static_cast<int>(1.4f * a);
    EXPECT_EQ(Lost(k.dummy), expected);
}

TEST(RookieNight, AnUnchargedUltimateSlashesAndAChargedOneLaunchesTheWave) {
    // The enemy is far out of reach, so both forms are inspected undisturbed.
    Knight k({0, 0, 40});
    k.knight->attackPower = 0;
    Skill& ult = k.knight->skills.ultimate;
    RookieNight::MyUltimate(k.knight, nullptr, ult, k.Touch(1, 0));
    platform::GameObject* slash = k.c.f.world().Find("Slash_red");
    ASSERT_NE(slash, nullptr);
    EXPECT_FLOAT_EQ(slash->GetComponent<game::EffectsBase>()->attack, 60);
    EXPECT_EQ(slash->GetComponent<game::EffectsBase>()->damageType, DamageType::skill);
    EXPECT_EQ(k.c.f.world().Find("Bullet_Slash_red"), nullptr);

    for (float charge : {3.0f, 0.4f}) {
        ult.nowChargePara = charge;
        RookieNight::MyUltimate(k.knight, nullptr, ult, k.Touch(1, charge));
        platform::GameObject* wave = k.c.f.world().Find("Bullet_Slash_red");
        ASSERT_NE(wave, nullptr);
        auto* b = wave->GetComponent<game::BulletBase>();
        // The charge sets the reach at 2.5 per point: 3 gives 7.5 and 0.4 gives 1. It does not
        // change the damage, which stays 60.
        EXPECT_FLOAT_EQ(b->destroyDis, charge * 2.5f);
        EXPECT_FLOAT_EQ(b->speed, 20);
        EXPECT_EQ(b->bulletType, game::BulletType::line);
        EXPECT_FLOAT_EQ(b->attack, 60);
        // Launching the wave spends the whole charge, so it has to be set anew on each round.
        EXPECT_FLOAT_EQ(ult.nowChargePara, 0);
        // At speed 20 the longest wave needs 7.5 / 20 = 0.375 s. It must be gone before the next
        // round, or the search by name could meet the old one.
        k.c.Step(0.6f);  // the wave ends and goes back
    }
}

// The reach of 7.5 covers the enemies at 3 and 6 but not the one at 10. Each of the first two
// loses 60 once, so the wave neither stops at the first nor hits it again.
TEST(RookieNight, TheChargedWaveCutsThroughEveryEnemyWithinItsReach) {
    Knight k({0, 0, 3});
    UnitBace* second = k.c.Unit({0, 0, 6}, k.c.f.Enemies());
    UnitBace* beyond = k.c.Unit({0, 0, 10}, k.c.f.Enemies());
    k.knight->attackPower = 0;
    k.knight->skills.ultimate.nowChargePara = 3;  // reach 7.5
    RookieNight::MyUltimate(k.knight, nullptr, k.knight->skills.ultimate, k.Touch(1, 3));
    k.c.Step(1);
    EXPECT_EQ(Lost(k.dummy), 60);
    EXPECT_EQ(Lost(second), 60);
    EXPECT_EQ(Lost(beyond), 0);
}

TEST(RookieNight, HitsTakenChargeTheUltimateUpToItsMaximum) {
    Knight k;
    Skill& ult = k.knight->skills.ultimate;
    // Poison and plain damage hurt but add no charge; attacks and skills add 1 each.
    k.knight->TakeDamage(1, k.dummy, DamageType::poison);
    k.knight->TakeDamage(1, k.dummy, DamageType::no);
    EXPECT_FLOAT_EQ(ult.nowChargePara, 0);
    k.knight->dodge = 1;  // a dodged attack charges too
    k.knight->TakeDamage(10, k.dummy, DamageType::attack);
    EXPECT_EQ(Lost(k.knight), 2);  // the poison and the plain hit; the attack missed
    EXPECT_FLOAT_EQ(ult.nowChargePara, 1);
    // The buff brings its particles up to date as time runs, hence the short step before they are
    // read.
    k.c.Step(0.15f);
    EXPECT_EQ(k.Particles("RookieNightUltimate"), 10);
    k.knight->TakeDamage(10, k.dummy, DamageType::skill);
    k.knight->TakeDamage(10, k.dummy, DamageType::skill);
    k.knight->TakeDamage(10, k.dummy, DamageType::skill);
    // One charge from before and three more hits would make 4; the record's maximum holds it at 3.
    EXPECT_FLOAT_EQ(ult.nowChargePara, 3);
    k.c.Step(0.15f);
    EXPECT_EQ(k.Particles("RookieNightUltimate"), 30);
}

TEST(RookieNight, ChargeLevelsByThirds) {
    struct Case {
        float now;
        int level;
    };
    // With a maximum of 3 each level spans 1. Any charge above 0 is already level 1, a boundary
    // belongs to the level above it (0.999 gives 1, but 1 gives 2), and the full charge stays at 3
    // instead of opening a fourth level.
    const Case cases[] = {{0, 0}, {0.5f, 1}, {0.999f, 1}, {1, 2}, {1.9f, 2}, {2, 3}, {3, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(game::BuffRookieNightUltimate::ChargeLevel(c.now, 3), c.level) << c.now;
}

TEST(RookieNight, TheHeldGuardCutsDamageOnceAndEndsASecondAfterItsLastTouch) {
    Knight k;
    Skill& guard = k.knight->skills.skill;
    k.knight->Spelld(guard);
    k.c.Step(3);
    BuffBase* b = k.Buff("RookieNightSkill");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(k.knight->damageReduction, 0.8f);  // once, however many touches
    EXPECT_EQ(b->buffLv, 1);
    // A reduction of 0.8 lets a fifth through: 50 becomes 10.
    k.knight->TakeDamage(50, k.dummy, DamageType::skill);
    EXPECT_EQ(Lost(k.knight), 10);

    // If the guard restored a remembered value at its end, this change would be lost and the
    // result would be 0. Subtracting its own 0.8 leaves 0.05.
    k.knight->damageReduction += 0.05f;  // something else changes it meanwhile
    k.knight->Cold(guard, 0);
    k.c.Step(0.5f);
    EXPECT_NE(k.Buff("RookieNightSkill"), nullptr);
    k.c.Step(1.6f);
    EXPECT_EQ(k.Buff("RookieNightSkill"), nullptr);
    EXPECT_NEAR(k.knight->damageReduction, 0.05f, 1e-6f);  // exactly what it added came back
}

// The first touch creates the guard buff and its sound. Later touches of the same stance find the
// buff in place and must stay silent, or a held guard would repeat the sound with each one.
TEST(RookieNight, OnlyTheFirstTouchOfAStanceSounds) {
    Knight k;
    auto players = [&] {
        int n = 0;
        for (platform::GameObject* o : k.c.f.world().objects())
            if (o->name() == "EFAudio" && o->activeInHierarchy() && !o->isDestroying()) ++n;
        return n;
    };
    const int before = players();
    Skill& guard = k.knight->skills.skill;
    RookieNight::MySkill(k.knight, nullptr, guard, k.Touch());
    EXPECT_EQ(players(), before + 1);
    RookieNight::MySkill(k.knight, nullptr, guard, k.Touch());
    RookieNight::MySkill(k.knight, nullptr, guard, k.Touch());
    EXPECT_EQ(players(), before + 1);
}

TEST(RookieNight, AGuardingKnightIsSlowedByAttacksAndSkillsButNotByPoison) {
    Knight k;
    Skill& guard = k.knight->skills.skill;
    RookieNight::MySkill(k.knight, nullptr, guard, k.Touch());
    k.knight->TakeDamage(5, k.dummy, DamageType::poison);
    EXPECT_EQ(k.Buff("Slow"), nullptr);
    // Every attack now misses, which shows that the slow follows from being struck at while
    // guarding and not from losing hit points.
    k.knight->dodge = 1;
    k.knight->TakeDamage(5, k.dummy, DamageType::attack);
    BuffBase* slow = k.Buff("Slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_FLOAT_EQ(k.knight->MoveSpeed(), 0.5f);
    k.knight->target = k.dummy;
    k.knight->TakeDamage(5, k.dummy, DamageType::skill);
    EXPECT_FLOAT_EQ(k.knight->MoveSpeed(), 0.5f);  // refreshed, not stacked
    EXPECT_EQ(slow->owner.Get(), k.dummy);
    // Counted from the last hit, after which the slow must have ended and the full speed returned.
    k.c.Step(1.1f);
    EXPECT_EQ(k.Buff("Slow"), nullptr);
    EXPECT_FLOAT_EQ(k.knight->MoveSpeed(), 1);
}

TEST(RookieNight, TheGuardParticlesCountTheLongestHoldDownInFifths) {
    Knight k;
    Skill& guard = k.knight->skills.skill;
    RookieNight::MySkill(k.knight, nullptr, guard, k.Touch());
    BuffBase* b = k.Buff("RookieNightSkill");
    ASSERT_NE(b, nullptr);
    // The buff normally ends soon after its last touch. The long time keeps it alive here, so that
    // the 10 s hold can be watched with a single touch.
    b->destroyTime = 100;  // held for the whole stance without further touches
    std::vector<int> seen{k.Particles("RookieNightSkill")};
    // Moves the samples to odd seconds. They fall at 3, 5, 7, 9 and 11 s, while the count drops
    // every 10 / 5 = 2 s, so no sample sits on a change.
    k.c.Step(1);
    for (int i = 0; i < 5; ++i) {
        k.c.Step(2);  // sampled between the 2 s steps
        seen.push_back(k.Particles("RookieNightSkill"));
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

TEST(RookieNight, ThePassiveTurnsDeathIntoRecoveryThenImmortalityThenCoolsDown) {
    Knight k({0, 0, 30});
    k.Lethal();
    EXPECT_EQ(k.knight->hp, 1);
    EXPECT_FALSE(k.OnSide());  // fake death: out of the registry
    EXPECT_TRUE(k.knight->anim->IsInState("death"));
    // Damage during the fake death must not end it or kill the knight for good.
    k.knight->TakeDamage(1e6f, k.dummy, DamageType::skill);  // ignored while out
    EXPECT_EQ(k.knight->hp, 1);

    k.c.Step(1.3f);  // the death clip ends: it gets up
    EXPECT_TRUE(k.knight->anim->IsInState("passive"));
    k.c.Step(1.0f);  // the getting-up touch starts the immortal phase
    BuffBase* passive = k.Buff("RookieNightPassive");
    ASSERT_NE(passive, nullptr);
    EXPECT_EQ(passive->buffState, BuffState::start);
    EXPECT_TRUE(k.OnSide());
    EXPECT_EQ(k.Particles("RookieNightPassive"), 20);
    // Unlike the first deadly hit, these cause no new collapse: the knight keeps 1 hit point and
    // stays on its side.
    for (int i = 0; i < 3; ++i) {
        k.Lethal();
        EXPECT_EQ(k.knight->hp, 1);
        EXPECT_TRUE(k.OnSide());
    }
    k.c.Step(5.44f - 0.2f);
    EXPECT_EQ(k.Particles("RookieNightPassive"), 10);
    // The two steps add up to 7.9 s. The phase had already begun within the 1.0 s step before
    // them, so its 8 s are now over.
    k.c.Step(8 - 5.44f + 0.1f);
    EXPECT_EQ(passive->buffState, BuffState::cold);
    EXPECT_EQ(k.Particles("RookieNightPassive"), 1);

    k.Lethal();  // cold: a real death
    EXPECT_LE(k.knight->hp, 0);
    EXPECT_FALSE(k.OnSide());
}

TEST(RookieNight, ThePassiveArmsAgainAfterItsCoolDown) {
    Knight k({0, 0, 30});
    BuffBase* passive = k.Buff("RookieNightPassive");
    ASSERT_NE(passive, nullptr);
    // Skips the collapse and the getting up, so the times below count from the start of the
    // immortal phase.
    passive->BuffRun(nullptr);  // straight into the immortal phase
    k.c.Step(8.1f);
    EXPECT_EQ(passive->buffState, BuffState::cold);
    // The cool-down started at 8 s, so 162 of its 180 s have passed. The particles climb with it,
    // from 1 at the start over 3 here to 5 once armed.
    k.c.Step(162);  // 170.1 s: 90 % of the cool-down
    EXPECT_EQ(k.Particles("RookieNightPassive"), 3);
    // Reaches 188.2 s, just past the end of 8 + 180.
    k.c.Step(18.1f);
    EXPECT_EQ(passive->buffState, BuffState::wait);
    EXPECT_EQ(passive->gameObject().layer(),
              0);  // a visible knight's buffs are on the normal layer
    EXPECT_EQ(k.Particles("RookieNightPassive"), 5);
    k.Lethal();
    EXPECT_EQ(k.knight->hp, 1);
    EXPECT_FALSE(k.OnSide());  // collapsed again instead of dying
}

// The skill functions work on the unit they are given, not on the owner of the skill record. The
// guard must therefore land on the other unit only, and removing the passive from that unit must
// leave the knight's own in place.
TEST(RookieNight, AKnightSkillHandedToAnotherUnitActsOnThatUnit) {
    Knight k({0, 0, 30});
    UnitBace* other = k.c.Unit({5, 0, 0}, k.c.f.Friends());
    RookieNight::MySkill(other, nullptr, k.knight->skills.skill, game::SkillPara{});
    EXPECT_NE(BuffBase::Find(*other, "RookieNightSkill"), nullptr);
    EXPECT_FLOAT_EQ(other->damageReduction, 0.8f);
    EXPECT_EQ(k.Buff("RookieNightSkill"), nullptr);
    RookieNight::DesPassive(other, k.knight->skills.passive);  // nothing to remove: harmless
    EXPECT_NE(k.Buff("RookieNightPassive"), nullptr);
}

TEST(RookieNight, AnUltimateBuffEndedTwiceIsFiledInThePoolOnce) {
    // Its removal restarts its particles by switching its object off and on.
    Knight k({0, 0, 30});
    BuffBase* charge = k.Buff("RookieNightUltimate");
    ASSERT_NE(charge, nullptr);
    // The number of these buffs waiting in the pool. Filed twice, one object could later be handed
    // to two units at once.
    auto filed = [] {
        return game::PoolManager::Instance().poolDataDic["RookieNightUltimate"].size();
    };
    charge->DestroyByPool();
    const size_t once = filed();
    EXPECT_GE(once, 1u);
    charge->DestroyByPool();
    // The second call finds the buff already put away and must not add it again, although the
    // removal switches its object off and on.
    EXPECT_EQ(filed(), once);
    EXPECT_FALSE(charge->gameObject().activeSelf());
    // Taken again, it ends once more as normal.
    BuffBase* again = k.knight->CheckBuffToAdd(*k.c.conf->buff.RookieNightUltimate);
    EXPECT_EQ(again, charge);
    EXPECT_EQ(filed(), once - 1);
    // Taking the buff out is not enough to use it; it is initialised again here so that its next
    // end is a regular one.
    again->Init(game::BuffType::plus, k.knight, k.knight, 0, BuffState::start, 1, 1, 0, 0, nullptr,
                nullptr);
    again->DestroyByPool();
    again->DestroyByPool();
    EXPECT_EQ(filed(), once);
}

TEST(RookieNight, ItsSlashesReachWhatTheyAreCastAt) {
    // The AI casts the attack and the ultimate at targets nearer than their spellDistance
    // (3); a slash that stopped short let the knight swing at a monster for ever.
    for (bool ultimate : {false, true}) {
        Knight k({0, 0, 2.9f});
        // Guards the premise: if the spellDistance were ever lowered below 2.9, the AI would no
        // longer cast from here and the test would prove nothing.
        ASSERT_LT(2.9f, ultimate ? k.knight->skills.ultimate.spellDistance
                                 : k.knight->skills.attack.spellDistance);
        k.knight->critAttack = 0;
        if (ultimate)
            RookieNight::MyUltimate(k.knight, k.dummy, k.knight->skills.ultimate, k.Touch(1, 0));
        else
            RookieNight::MyAttack(k.knight, k.dummy, k.knight->skills.attack, k.Touch(1));
        k.c.Step(0.1f);
        EXPECT_GT(Lost(k.dummy), 0) << (ultimate ? "ultimate" : "attack");
    }
}
