/*
 * Puts effects from the object pool into a small battlefield with two sides, advances simulated
 * time and judges them by what they leave on the units: lost hp, a slow, a target or a raised
 * fight timer. An effect is taken with TakeC and then armed by Init, which sets owner, lifetime,
 * attack, buff, shape and loop time; Step then lets it hit and end. A finished effect turns
 * inactive and comes back from the next TakeC, so leftovers of an earlier life are checked too.
 * The last tests drive dashes the same way, with Init, Step and the start flag.
 */
#include <gtest/gtest.h>

#include "game/support/CombatFixture.h"
#include "game/units/EffectsLoop.h"
#include "game/units/SkillMoveBase.h"
#include "platform/gfx/ParticleEmitter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

using combat_test::CombatFixture;
using game::DamageRange;
using game::DamageType;
using game::EffectsBase;
using game::UnitBace;

namespace {

constexpr float kFar = 40;  // well outside every probe volume

/// A 10-damage effect of the probe template at the origin owned by owner.
EffectsBase* Probe(UnitBace* owner, float lifetime, float loop = 0,
                   DamageRange range = DamageRange::no, float inner = 0, float height = 0,
                   UnitBace* target = nullptr) {
    auto* e = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
    // There is no buff and no end effect, so lost hp is the only trace. A lifetime of 0 leaves the
    // template's own times in force.
    e->Init(owner, lifetime, nullptr, nullptr, target, 10, DamageType::no, nullptr, 0,
            game::BuffType::minus, 0, 0, range, loop, inner, height);
    return e;
}

// Counts hits by whole tens, so it only fits effects with an attack of 10: 40 hp lost gives 4,
// while a single hit of 7 would read as 0.
int Hits(UnitBace* u) { return (u->hpMax - u->hp) / 10; }

}  // namespace

TEST(EffectsBase, TemplateTimingHitsForHalfItsLifeAndAGivenLifetimeHitsThroughout) {
    struct Case {
        float lifetime, lateEntry, expectHitAtEntry, gone;
    };
    // Template: destroyTime 1, disAbleTime 0 (= 0.5).
    const Case cases[] = {{0, 0.4f, 1, 1.0f}, {0, 0.6f, 0, 1.0f}, {2, 1.5f, 1, 2.0f}};
    // The first two rows bracket the template's hit window of 0.5 s: entering at 0.4 is hit,
    // entering at 0.6 is not, though the effect lasts until 1.0. With a given lifetime of 2, an
    // entry at 1.5 still counts.
    for (const Case& k : cases) {
        CombatFixture c;
        UnitBace* hero = c.Unit({kFar, 0, 0}, c.f.Friends());
        UnitBace* orc = c.Unit({-kFar, 0, 0}, c.f.Enemies());
        EffectsBase* e = Probe(hero, k.lifetime);
        // The orc waits outside until now, so a hit proves the window is still open and not just
        // that it was open at the start.
        c.Step(k.lateEntry);
        orc->transform().SetPosition({0, 0, 0.5f});
        c.Step(0.05f);
        EXPECT_EQ(Hits(orc), k.expectHitAtEntry) << k.lifetime << " entered at " << k.lateEntry;
        // With the 0.05 above this stops at gone - 0.05, and the next step ends at gone + 0.05, so
        // the two checks close in on the end from both sides.
        c.Step(k.gone - k.lateEntry - 0.1f);
        EXPECT_TRUE(e->gameObject().activeSelf()) << k.lifetime;
        c.Step(0.1f);
        EXPECT_FALSE(e->gameObject().activeSelf()) << k.lifetime;
    }
}

TEST(EffectsBase, ALoopTimeHitsEverythingInsideAgainEachPeriod) {
    for (float loop : {0.0f, 0.5f}) {
        CombatFixture c;
        UnitBace* hero = c.Unit({kFar, 0, 0}, c.f.Friends());
        UnitBace* orc = c.Unit({0, 0, 0.5f}, c.f.Enemies());
        UnitBace* friendUnit = c.Unit({0, 0, -0.5f}, c.f.Friends());
        Probe(hero, 2, loop);
        // Stops short of the end at 2.0, where a further period of 0.5 would fall due and make the
        // count depend on rounding.
        c.Step(1.9f);
        if (loop == 0)
            EXPECT_EQ(Hits(orc), 1);
        else
            EXPECT_EQ(Hits(orc), 4);     // at once, then at 0.5, 1.0 and 1.5
        EXPECT_EQ(Hits(friendUnit), 0);  // the owner's side is never hit
    }
}

TEST(EffectsBase, ShapeTestsByHeightAndInnerRadius) {
    struct Case {
        DamageRange range;
        platform::Vec3 unitPos;
        float inner, height;
        bool hit;
    };
    const Case cases[] = {
        {DamageRange::cylinder, {0, 3, 0}, 0, 2, false},   // above the cylinder
        {DamageRange::hemisphere, {0, 3, 0}, 0, 2, true},  // a hemisphere has no top
        {DamageRange::cylinder, {0, 1.5f, 0}, 0, 2, true},
        {DamageRange::hemisphere, {0, -10, 0}, 0, 2, false},  // below the effect
        {DamageRange::cone, {0, 0, 2}, 3.4f, 2, false},       // reaches 2.5 < 3.4: inside the ring
        {DamageRange::cone, {0, 0, 3}, 3.4f, 2, true},        // reaches 3.5: on the ring
        {DamageRange::no, {0, 30, 0}, 0, 0, true},
    };
    CombatFixture c;
    UnitBace* orc = c.Unit({kFar, 0, 0}, c.f.Enemies());
    auto* e = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
    for (const Case& k : cases) {
        // InRange reads these fields directly, so one effect serves each row without Init or a
        // step. Nothing is carried over because each row writes the three of them.
        e->range = k.range;
        e->rangeInnerRadius = k.inner;
        e->rangeHeight = k.height;
        orc->transform().SetPosition(k.unitPos);
        EXPECT_EQ(e->InRange(*orc->col), k.hit)
            << static_cast<int>(k.range) << " at " << k.unitPos.y << "," << k.unitPos.z;
    }
}

TEST(EffectsBase, AConeRingInTheWorldSparesTheInnerUnit) {
    CombatFixture c;
    UnitBace* hero = c.Unit({kFar, 0, 0}, c.f.Friends());
    UnitBace* near = c.Unit({0, 0, 2}, c.f.Enemies());
    UnitBace* ring = c.Unit({0, 0, 3}, c.f.Enemies());
    auto* e = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
    // A volume large enough to hold both; the ring test decides.
    e->GetComponent<platform::SphereCollider>()->radius = 4;
    // Both units stand at height 0, within the cone's height of 2, so only their distance can
    // separate them: near reaches 2.5 and ring 3.5, against an inner radius of 3.4.
    e->Init(hero, 1, nullptr, nullptr, nullptr, 10, DamageType::no, nullptr, 0,
            game::BuffType::minus, 0, 0, DamageRange::cone, 0, 3.4f, 2);
    c.Step(0.2f);
    EXPECT_EQ(Hits(near), 0);
    EXPECT_EQ(Hits(ring), 1);
}

TEST(EffectsBase, ATargetedEffectHitsItsTargetOnceAndNothingElse) {
    CombatFixture c;
    UnitBace* hero = c.Unit({kFar, 0, 0}, c.f.Friends());
    UnitBace* marked = c.Unit({5, 0, 0}, c.f.Enemies());
    UnitBace* bystander = c.Unit({0, 0, 0.5f}, c.f.Enemies());
    Probe(hero, 1, 0.2f, DamageRange::no, 0, 0, marked);
    // The hit lands inside Init, before time has moved, and it does not need the target to be
    // within the volume: marked stands 5 away.
    EXPECT_EQ(Hits(marked), 1);
    // A loop time of 0.2 would repeat several times in 0.9 s. The count must stay at 1, and the
    // bystander within the volume must stay unhurt.
    c.Step(0.9f);
    EXPECT_EQ(Hits(marked), 1);
    EXPECT_EQ(Hits(bystander), 0);
}

TEST(EffectsBase, WithoutAnOwnerItHitsNobodyAndStillShowsItsEndEffect) {
    CombatFixture c;
    UnitBace* orc = c.Unit({0, 0, 0.5f}, c.f.Enemies());
    auto* e = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
    e->Init(nullptr, 0.3f, nullptr, &CombatFixture::Template("ProbeBurst"), nullptr, 10,
            DamageType::no, nullptr, 0, game::BuffType::minus, 0, 0, DamageRange::no, 0, 0, 0);
    // Passes the end at 0.3, which is when the effect goes inactive and the end effect has to be
    // in the world.
    c.Step(0.4f);
    EXPECT_EQ(Hits(orc), 0);
    EXPECT_FALSE(e->gameObject().activeSelf());
    platform::GameObject* burst = c.f.world().Find("ProbeBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->activeSelf());
}

TEST(EffectsBase, ABuffOfMaximumLevelOneIsNotStackedByRepeatedHits) {
    CombatFixture c;
    UnitBace* hero = c.Unit({kFar, 0, 0}, c.f.Friends());
    UnitBace* orc = c.Unit({0, 0, 0.5f}, c.f.Enemies());
    auto* e = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
    // An attack of 0 with a buff makes the slow the only result. The loop of 0.5 hits at 0, 0.5
    // and 1.0, and a stacked slow would push the speed away from 0.7.
    e->Init(hero, 1.5f, nullptr, nullptr, nullptr, 0, DamageType::no, c.conf->buff.Slow.Get(), 5,
            game::BuffType::slow, 0, 0, DamageRange::no, 0.5f, 0, 0);
    c.Step(1.2f);  // hit three times
    EXPECT_FLOAT_EQ(orc->MoveSpeed(), 0.7f);
    EXPECT_EQ(orc->hp, orc->hpMax);  // no attack, no damage
    game::BuffBase* slow = game::BuffBase::Find(*orc, "Slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->owner.Get(), hero);
}

TEST(EffectsBase, AnOwnerThatLeftTheFieldIsNotCreditedAndNobodyTurnsOnIt) {
    CombatFixture c;
    UnitBace* hero = c.Unit({kFar, 0, 0}, c.f.Friends());
    UnitBace* orc = c.Unit({-kFar, 0, 0}, c.f.Enemies());
    auto* e = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
    e->Init(hero, 1, nullptr, nullptr, nullptr, 10, DamageType::skill, nullptr, 0,
            game::BuffType::minus, 0, 0, DamageRange::no, 0, 0, 0);
    // The effect is armed while its owner is still on its side. The owner leaves the side first
    // and is pooled next, so the effect outlives it with a reference to a pooled unit.
    hero->DeathExit();  // off its side
    game::PoolManager::Instance().PushObj(&hero->transform());
    // The orc enters only after the owner has gone, so the one hit is dealt on behalf of an absent
    // unit: damage counts, but the orc gains no target and the hero's fight timer stays at 0.
    orc->transform().SetPosition({0, 0, 0.5f});
    c.Step(0.1f);
    EXPECT_EQ(Hits(orc), 1);
    EXPECT_FALSE(orc->target);
    EXPECT_EQ(hero->fightTimer, 0);
    EXPECT_TRUE(e->isAble);
    // Confirms the setup: the hero was the only friend, so an empty list means it really left its
    // side.
    EXPECT_TRUE(c.f.gm->friendsList.empty());
}

TEST(EffectsBase, TakenAgainFromThePoolItKeepsNothingOfItsLastLife) {
    struct Life {
        const char* what;
        float attack;
        bool buff;
        bool targeted;
        float loop;
    };
    // Each row gives the first life something that could leak into the next: an owner with an
    // attack, a buff, a target or a loop time.
    const Life lives[] = {
        {"owner and attack", 10, false, false, 0},
        {"a buff", 0, true, false, 0},
        {"a target", 10, false, true, 0},
        {"a loop time", 10, false, false, 0.2f},
    };
    for (const Life& k : lives) {
        CombatFixture c;
        UnitBace* hero = c.Unit({kFar, 0, 0}, c.f.Friends());
        UnitBace* ally = c.Unit({3, 0, 0}, c.f.Friends());
        UnitBace* orc = c.Unit({0, 0, 0.5f}, c.f.Enemies());
        auto* e = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
        e->Init(hero, 0.5f, nullptr, nullptr, k.targeted ? orc : nullptr, k.attack,
                DamageType::skill, k.buff ? c.conf->buff.Slow.Get() : nullptr, 0.3f,
                game::BuffType::slow, 0, 0, DamageRange::no, k.loop, 0, 0);
        // Goes past the life of 0.5, so the effect is back in the pool. The slow is given 0.3, so
        // one applied at the very end would still be over after the further 0.3 s below.
        c.Step(0.6f);
        ASSERT_FALSE(e->gameObject().activeSelf()) << k.what << ": back in the pool";
        const int hpAfterFirstLife = orc->hp;
        // The buff row has an attack of 0, so lost hp cannot show its first hit.
        EXPECT_TRUE(k.buff || hpAfterFirstLife < orc->hpMax) << k.what << ": first life hit";
        c.Step(0.3f);  // any slow of the first life has run out
        ASSERT_EQ(game::BuffBase::Find(*orc, "Slow"), nullptr) << k.what;
        // The first life set these rightfully. They are cleared by hand so that a later value can
        // only come from a later life.
        orc->target.Reset();
        hero->fightTimer = 0;

        // Second life: another owner, no attack, no buff, no target, no loop.
        auto* again = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
        // Without the same object coming back, the checks below would pass on a fresh effect and
        // prove nothing about reuse.
        ASSERT_EQ(again, e) << k.what << ": the same object comes back";
        again->Init(ally, 1, nullptr, nullptr, nullptr, 0, DamageType::no, nullptr, 0,
                    game::BuffType::plus, 0, 0, DamageRange::no, 0, 0, 0);
        // Longer than the life of 1, so the effect returns to the pool and can be taken a third
        // time.
        c.Step(1.1f);
        EXPECT_EQ(orc->hp, hpAfterFirstLife) << k.what << ": no damage";
        EXPECT_EQ(game::BuffBase::Find(*orc, "Slow"), nullptr) << k.what << ": no buff";
        EXPECT_FALSE(orc->target) << k.what << ": nobody to turn on";
        EXPECT_EQ(hero->fightTimer, 0) << k.what << ": the old owner is not credited";
        EXPECT_EQ(ally->fightTimer, 0) << k.what;

        // Third life with an attack of its own: the unit hit in the first life is hit again.
        auto* third = CombatFixture::TakeC<EffectsBase>("ProbeEffect", {0, 0, 0});
        ASSERT_EQ(third, e) << k.what;
        // An attack of 7 tells this hit from a leftover 10. A kept loop time of 0.2 would take
        // more than 7 in 0.9 s, and a kept record of units already hit would take nothing.
        third->Init(ally, 1, nullptr, nullptr, nullptr, 7, DamageType::skill, nullptr, 0,
                    game::BuffType::plus, 0, 0, DamageRange::no, 0, 0, 0);
        c.Step(0.9f);
        EXPECT_EQ(hpAfterFirstLife - orc->hp, 7) << k.what << ": hit once, by the new attack";
        EXPECT_GT(ally->fightTimer, 0) << k.what << ": credited to the new owner";
        EXPECT_EQ(hero->fightTimer, 0) << k.what;
    }
}

TEST(EffectsLoop, EndsByFadingItsParticlesBeforeGoingBack) {
    CombatFixture c;
    // Static because the asset store is shared by the process and outlives the fixture: a repeated
    // run of this test must not add the template twice.
    static bool added = false;
    if (!added) {
        added = true;
        platform::Assets::Get().AddTemplates(
            platform::Json::parse(R"([{ "name": "ProbeAura", "components": [
            { "type": "EffectsLoop", "destroyTime": 0.6 },
            { "type": "SphereCollider", "isTrigger": true, "radius": 1 },
            { "type": "ParticleEmitter", "loop": true, "rate": 30 } ] }])"),
            "effects-test");
    }
    auto* e = CombatFixture::TakeC<game::EffectsLoop>("ProbeAura", {0, 0, 0});
    ASSERT_NE(e->particle.Get(), nullptr);
    c.Step(0.65f);  // its end: hits nobody, stops looping, still there
    EXPECT_FALSE(e->isAble);
    EXPECT_FALSE(e->particle->loop);
    EXPECT_TRUE(e->gameObject().activeSelf());
    c.Step(0.6f);
    EXPECT_FALSE(e->gameObject().activeSelf());
    // The looping switched off for the fade has to be back on, or the next user of this pooled
    // effect would get an emitter that does not loop.
    EXPECT_TRUE(e->particle->loop);
}

TEST(SkillMoveBase, ADashCoversItsDistanceOrStopsAtAUnitOrOnExitMove) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    game::SkillMoveBase* m = u->skillMov.Get();
    ASSERT_NE(m, nullptr);
    // A distance of 3 at speed 5 takes 0.6 s, so the dash still runs at 0.5 and has ended at 0.65.
    m->Init({0, 0, 1}, 3, 5, "", false);
    c.Step(0.5f);
    EXPECT_TRUE(m->start);
    c.Step(0.15f);
    EXPECT_FALSE(m->start);
    // The margin is what the unit covers in about 0.02 s at this speed, since the end falls on a
    // step and not exactly on the distance.
    EXPECT_NEAR(u->transform().position().z, 3, 0.11f);

    // Another unit in the way stops it early.
    UnitBace* block = c.Unit({0, 0, 5}, c.f.Enemies());
    m->Init({0, 0, 1}, 10, 5, "", false);
    // The full 10 would take 2 s, so a dash that is over after 1.5 s was ended by the other unit.
    // It began near 3, hence the lower bound of 3.5.
    c.Step(1.5f);
    EXPECT_FALSE(m->start);
    EXPECT_LT(u->transform().position().z, 5);
    EXPECT_GT(u->transform().position().z, 3.5f);
    (void)block;

    // Sideways, because the unit now stands in front of the blocker, which would otherwise stop it
    // before ExitMove could.
    m->Init({1, 0, 0}, 10, 5, "", false);
    c.Step(0.1f);
    m->ExitMove();
    // Read after ExitMove and compared after more time, so leftover motion would show as a change.
    const float x = u->transform().position().x;
    c.Step(0.2f);
    EXPECT_FALSE(m->start);
    EXPECT_FLOAT_EQ(u->transform().position().x, x);
}

TEST(SkillMoveBase, ADashWithoutSpeedOrDistanceEndsAtTheFirstStep) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    game::SkillMoveBase* m = u->skillMov.Get();
    ASSERT_NE(m, nullptr);
    // Zero distance at zero speed gives no usable travel time (0 / 0), so the dash must end by
    // itself and leave the unit where it is.
    m->Init({0, 0, 1}, 0, 0, "", false);
    c.Step(0.03f);
    EXPECT_FALSE(m->start);
    EXPECT_FLOAT_EQ(u->transform().position().z, 0);
}
