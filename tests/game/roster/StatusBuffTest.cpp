/*
 * Puts single status buffs on fixture units and checks both what they change while held and what
 * remains once they end. Each test builds its own CombatFixture, takes a template from
 * c.conf->buff and applies it through Put. The buff is then driven by DestroyByPool, by TakeDamage
 * with the holder's target set beforehand, or by stepped time. Results are read back from speeds,
 * attack, lost HP and BuffBase::Find.
 */
#include <gtest/gtest.h>

#include "game/roster/BuffBaku.h"
#include "game/roster/BuffGreenP.h"
#include "game/roster/BuffSkel.h"
#include "game/roster/BuffSlow.h"
#include "game/support/CombatFixture.h"

using combat_test::CombatFixture;
using game::BuffBase;
using game::BuffState;
using game::BuffType;
using game::DamageType;
using game::UnitBace;

namespace {

// CheckBuffToAdd may give null, and then Init is skipped and null comes back. Tests that end the
// buff themselves pass a life of 0.
BuffBase* Put(UnitBace* on, const game::TemplateRef& t, UnitBace* owner, float life, int lvMax,
              float loop, float value, BuffType type = BuffType::minus) {
    BuffBase* b = on->CheckBuffToAdd(*t);
    if (b)
        b->Init(type, on, owner, life, BuffState::start, -1, lvMax, loop, value, nullptr, nullptr);
    return b;
}

int Lost(UnitBace* u) { return u->hpMax - u->hp; }

}  // namespace

TEST(BuffSlow, UsesItsOwnStrengthWithoutAValueAndNeverGoesBelowTheFloor) {
    struct Case {
        float start, value, during;
    };
    // A value of 0 falls back to the buff's own 0.3, so 1 becomes 0.7, while -0.5 gives 0.5. The
    // last two would land at -0.3 and 0, and are held at 0.2.
    const Case cases[] = {{1, 0, 0.7f}, {1, -0.5f, 0.5f}, {0.2f, -0.5f, 0.2f}, {0.3f, 0, 0.2f}};
    for (const Case& k : cases) {
        CombatFixture c;
        UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
        u->SetMoveSpeed(k.start);
        BuffBase* b = Put(u, c.conf->buff.Slow, u, 0, 1, 0, k.value);
        EXPECT_FLOAT_EQ(u->MoveSpeed(), k.during) << k.start << " " << k.value;
        b->DestroyByPool();
        // Only what was really taken may be given back: a unit that started on the floor lost
        // nothing, and adding the full 0.5 would leave it at 0.7.
        EXPECT_FLOAT_EQ(u->MoveSpeed(), k.start) << k.start << " " << k.value;
    }
}

TEST(BuffSlow, APooledSlowThatHitTheFloorKeepsItsStrengthForTheNextUnit) {
    CombatFixture c;
    UnitBace* slowOne = c.Unit({0, 0, 0}, c.f.Friends());
    slowOne->SetMoveSpeed(0.2f);
    // The floor leaves this slow nothing to take. If that clipped amount replaced its strength, a
    // reuse from the pool would not slow the next unit at all.
    Put(slowOne, c.conf->buff.Slow, slowOne, 0, 1, 0, 0)->DestroyByPool();
    UnitBace* next = c.Unit({3, 0, 0}, c.f.Friends());
    Put(next, c.conf->buff.Slow, next, 0, 1, 0, 0);
    EXPECT_FLOAT_EQ(next->MoveSpeed(), 0.7f);
}

TEST(BuffSkel, AddsAFifthOfTheAttackTruncatedAndTakesItBack) {
    struct Case {
        int attack, bonus;
    };
    // A fifth of 7 is 1.4 and gives 1, a fifth of 4 is 0.8 and gives 0. The speed bonus of 0.2
    // comes even when the attack bonus is 0.
    for (const Case& k : {Case{7, 1}, Case{4, 0}, Case{50, 10}}) {
        CombatFixture c;
        UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
        u->attack = k.attack;
        BuffBase* b = Put(u, c.conf->buff.AttackUp, u, 0, 1, 0, 0, BuffType::plus);
        EXPECT_EQ(u->attack, k.attack + k.bonus);
        EXPECT_FLOAT_EQ(u->MoveSpeed(), 1.2f);
        b->DestroyByPool();
        // Recomputing the bonus at removal would fail here: a fifth of the raised 60 is 12,
        // leaving 48 instead of 50.
        EXPECT_EQ(u->attack, k.attack);
        EXPECT_FLOAT_EQ(u->MoveSpeed(), 1);
    }
}

TEST(BuffBaku, SlowsAndBurstsOnceWhenTheHolderFacesTheUnitThatAppliedIt) {
    CombatFixture c;
    UnitBace* mage = c.Unit({0, 0, 0}, c.f.Friends());
    UnitBace* other = c.Unit({4, 0, 0}, c.f.Friends());
    UnitBace* orc = c.Unit({0, 0, 3}, c.f.Enemies());
    mage->attackPower = 20;
    // Equal to the mage's power, so a bonus wrongly drawn from this unit would show in the HP
    // lost.
    other->attackPower = 20;
    BuffBase* b = Put(orc, c.conf->buff.FirebustSparkles, mage, 0, 1, 0, 0);
    EXPECT_FLOAT_EQ(orc->MoveSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(orc->AttackSpeed(), 0.5f);

    // Facing someone else: a skill hit is just a skill hit.
    orc->target = other;
    orc->TakeDamage(10, other, DamageType::skill);
    EXPECT_EQ(Lost(orc), 10);
    ASSERT_NE(BuffBase::Find(*orc, "FirebustSparkles"), nullptr);

    // Facing the mage: attacks cost 20 x 0.2 + 3 more; a skill bursts for 20 x 0.5 + 6.
    orc->target = mage;
    orc->TakeDamage(10, mage, DamageType::attack);
    // Lost counts from full health, so the totals run on: 10, then 27, then 53 after the burst,
    // and 63 after the last plain hit.
    EXPECT_EQ(Lost(orc), 10 + 10 + 7);
    orc->TakeDamage(10, mage, DamageType::skill);
    EXPECT_EQ(Lost(orc), 27 + 10 + 16);
    EXPECT_EQ(BuffBase::Find(*orc, "FirebustSparkles"), nullptr);
    EXPECT_FLOAT_EQ(orc->MoveSpeed(), 1);
    EXPECT_FLOAT_EQ(orc->AttackSpeed(), 1);
    orc->TakeDamage(10, mage, DamageType::skill);  // gone: no second burst
    EXPECT_EQ(Lost(orc), 63);
    (void)b;
}

TEST(BuffGreenP, PoisonTicksAndSpreadsToTheHoldersTarget) {
    CombatFixture c;
    UnitBace* spider = c.Unit({0, 0, 0}, c.f.Enemies());
    UnitBace* hero = c.Unit({0, 0, 3}, c.f.Friends());
    UnitBace* mate = c.Unit({3, 0, 3}, c.f.Friends());
    spider->attackPower = 10;
    Put(hero, c.conf->buff.PoisonGreen, spider, 15, 3, 3, 0);
    // Just past the first tick at 3 s and well short of the second at 6 s.
    c.Step(3.05f);
    EXPECT_EQ(Lost(hero), 7);  // 10 x 0.2 + 5

    // Struck without a target: nothing spreads.
    hero->target.Reset();
    hero->TakeDamage(1, spider, DamageType::attack);
    hero->target.Reset();
    EXPECT_EQ(BuffBase::Find(*spider, "PoisonGreen"), nullptr);

    // Struck while facing the mate's enemy: the poison passes to the target, owned by the holder.
    hero->target = spider;
    hero->TakeDamage(1, mate, DamageType::no);  // not an attack: no spread
    EXPECT_EQ(BuffBase::Find(*spider, "PoisonGreen"), nullptr);
    // Set anew before each hit, so the outcome does not hang on what the previous hit did to the
    // target.
    hero->target = spider;
    hero->TakeDamage(1, spider, DamageType::attack);
    BuffBase* spread = BuffBase::Find(*spider, "PoisonGreen");
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->owner.Get(), hero);
    // Life, loop and level cap match what Put gave the first poison, although 3.05 s of that one
    // have already run.
    EXPECT_FLOAT_EQ(spread->destroyTime, 15);
    EXPECT_FLOAT_EQ(spread->loopTime, 3);
    EXPECT_EQ(spread->buffLvMax, 3);
    EXPECT_EQ(spread->buffType, BuffType::minus);
}

TEST(BuffGreenP, BetweenUnitsOfOneSideItHealsAndItsLevelRisesEverySixSeconds) {
    CombatFixture c;
    UnitBace* healer = c.Unit({0, 0, 0}, c.f.Friends());
    UnitBace* hero = c.Unit({0, 0, 3}, c.f.Friends());
    healer->attackPower = 25;
    // Leaves room for the heal, which could not be seen at full health.
    hero->hp = hero->hpMax - 100;
    BuffBase* b = Put(hero, c.conf->buff.PoisonGreen, healer, 15, 3, 3, 0);
    c.Step(3.05f);
    EXPECT_EQ(Lost(hero), 100 - 10);  // 25 x 0.2 + 5
    EXPECT_EQ(b->buffLv, 1);
    c.Step(3);
    // At 6.05 s one six-second span has passed. The buff's end is checked through Find, not
    // through b.
    EXPECT_EQ(b->buffLv, 2);
    c.Step(9);  // 15.05 s: its life is over
    EXPECT_EQ(BuffBase::Find(*hero, "PoisonGreen"), nullptr);
}
