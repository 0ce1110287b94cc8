#include <gtest/gtest.h>

#include "game/roster/BuffDarkAuraSlow.h"
#include "game/roster/BuffDarkMagePassive.h"
#include "game/roster/DarkMage.h"
#include "game/support/CombatFixture.h"
#include "platform/gfx/ParticleEmitter.h"

using combat_test::CombatFixture;
using game::BuffBase;
using game::DamageType;
using game::DarkMage;
using game::Skill;
using game::SkillName;
using game::SpellType;
using game::UnitBace;
using platform::Vec3;

namespace {

// One mage at the origin on the friends' side and one plain enemy in front of it, which is along
// +z. The fixture is the first member because the constructor body spawns both units through it;
// the two pointers only refer to units living in that world.
struct Mage {
    CombatFixture c;
    UnitBace* mage = nullptr;
    UnitBace* dummy = nullptr;
    explicit Mage(Vec3 dummyAt = {0, 0, 2}) {
        mage = c.Unit({0, 0, 0}, c.f.Friends(), "DarkMage");
        dummy = c.Unit(dummyAt, c.f.Enemies());
    }
    // Builds the argument a skill function receives at its touch moment. The keep value is the
    // time the spell was held, from which the ultimate derives the life of its cone.
    game::SkillPara Touch(float power = 1, float keep = 0) const {
        game::SkillPara p;
        p.power = power;
        p.bulletPos = mage->bulletPosMiddle.Get();
        p.keepTime = keep;
        return p;
    }
    // Returns the first active object that has both the name and the component, or null. Inactive
    // objects are passed over, so an effect that has been switched off counts as gone even while
    // the world still lists it.
    template <class C>
    C* Live(const char* name) {
        for (platform::GameObject* o : c.f.world().objects())
            if (o->name() == name && o->activeInHierarchy())
                if (C* x = o->GetComponent<C>()) return x;
        return nullptr;
    }
    // Counts the sound objects now playing. Objects already marked for destruction are left out,
    // and callers compare two counts instead of trusting an absolute number.
    int Players() {
        int n = 0;
        for (platform::GameObject* o : c.f.world().objects())
            if (o->name() == "EFAudio" && o->activeInHierarchy() && !o->isDestroying()) ++n;
        return n;
    }
};

// Damage taken so far, which holds as long as the unit started at full hit points.
int Lost(UnitBace* u) { return u->hpMax - u->hp; }

}  // namespace

TEST(DarkMage, TheKitHasItsFourRecordsAndTheAura) {
    Mage m;
    ASSERT_NE(dynamic_cast<DarkMage*>(m.mage), nullptr);
    struct Row {
        Skill* s;
        SkillName name;
        SpellType spell;
        game::AiType ai;
        float distance, cool, keep;
        int cost, max;
    };
    game::SkillUnit& s = m.mage->skills;
    const Row rows[] = {
        {&s.passive, SkillName::ダークオーラ, SpellType::no, game::AiType::chase, 3, 5, 0, 0, 2},
        {&s.attack, SkillName::ダークフレーム, SpellType::click, game::AiType::random, 6, 0, 0, 0,
         5},
        {&s.skill, SkillName::ダーク連射, SpellType::click, game::AiType::runAway, 7, 6, 0, 30, 2},
        {&s.ultimate, SkillName::ダークマキシマム, SpellType::keep, game::AiType::keepHome, 4, 20,
         5, 100, 2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.s->skillName, r.name);
        EXPECT_EQ(r.s->spell, r.spell);
        EXPECT_EQ(r.s->aiType, r.ai);
        EXPECT_FLOAT_EQ(r.s->spellDistance, r.distance);
        EXPECT_FLOAT_EQ(r.s->coolTime, r.cool);
        EXPECT_FLOAT_EQ(r.s->keepTime, r.keep);
        EXPECT_EQ(r.s->cost, r.cost);
        EXPECT_EQ(r.s->max, r.max);
    }
    // The passive record carries no skill function, since its work is done by the buff looked up
    // below; the other three must be callable.
    EXPECT_FALSE(s.passive.skill);
    EXPECT_TRUE(s.attack.skill && s.skill.skill && s.ultimate.skill);
    EXPECT_EQ(s.ultimate.keepEffect.Get(), m.c.conf->effectsKeep.DarkMageUltimateKeep.Get());
    // The comparison above would also pass with both pointers null, so the effect is checked on
    // its own.
    EXPECT_NE(s.ultimate.keepEffect.Get(), nullptr);
    ASSERT_NE(BuffBase::Find(*m.mage, "DarkMagePassive"), nullptr);

    // The catalog lists the mage as a hero; removing the passive ends the aura.
    bool listed = false;
    // An empty entry in the hero list is skipped before its name is read.
    for (const auto& h : m.c.conf->heroList) listed |= h.Get() && h.Get()->name() == "DarkMage";
    EXPECT_TRUE(listed);
    DarkMage::DesPassive(m.mage, s.passive);
    EXPECT_EQ(BuffBase::Find(*m.mage, "DarkMagePassive"), nullptr);
    DarkMage::DesPassive(m.mage, s.passive);  // absent: nothing
}

// One call of the ultimate spawns two effects, a burst with the scaled damage and a cone with a
// fixed 2 per hit. An attackPower of 10 makes both terms of each formula visible; with 0 only the
// constants would be tested.
TEST(DarkMage, BurstAndLineFlameCarryTheirFormulas) {
    Mage m;
    m.mage->attackPower = 10;
    DarkMage::MyUltimate(m.mage, nullptr, m.mage->skills.ultimate, m.Touch(1, 0));
    auto* birth = m.Live<game::EffectsBase>("DarkMageUltimateBirth");
    ASSERT_NE(birth, nullptr);
    EXPECT_FLOAT_EQ(birth->attack, 59);  // 1 x (10 x 0.9 + 50)
    EXPECT_EQ(birth->damageType, DamageType::skill);
    EXPECT_EQ(birth->range, game::DamageRange::hemisphere);
    auto* cone = m.Live<game::EffectsBase>("DarkMageUltimate");
    ASSERT_NE(cone, nullptr);
    EXPECT_FLOAT_EQ(cone->attack, 2);
    EXPECT_EQ(cone->damageType, DamageType::no);
    EXPECT_EQ(cone->range, game::DamageRange::cone);
    EXPECT_FLOAT_EQ(cone->rangeInnerRadius, 3.4f);
    EXPECT_FLOAT_EQ(cone->rangeHeight, 2.5f);
    EXPECT_FLOAT_EQ(cone->loopTime, 0.2f);

    DarkMage::MySkill(m.mage, nullptr, m.mage->skills.skill, m.Touch());
    auto* line = m.Live<game::BulletBase>("DarkFlame");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->attack, 10);  // 10 x 0.5 + 5
    EXPECT_EQ(line->bulletType, game::BulletType::line);
    EXPECT_FLOAT_EQ(line->destroyDis, 7);
}

// The second enemy stands about 1.24 from the first (1.2 aside, 0.3 behind), off the ball's
// straight path, so only the burst's area can reach it. A power of 3 would show as 120 if it
// multiplied the attack of 40.
TEST(DarkMage, TheFlameBallBurstsIntoAnAreaOfTheMagesAttack) {
    Mage m({0, 0, 4});
    UnitBace* beside = m.c.Unit({1.2f, 0, 4.3f}, m.c.f.Enemies());
    m.mage->attack = 40;
    DarkMage::MyAttack(m.mage, nullptr, m.mage->skills.attack, m.Touch(3));
    m.c.Step(1.5f);
    EXPECT_EQ(Lost(m.dummy), 40);  // the power does not scale it
    EXPECT_EQ(Lost(beside), 40);
}

// Both enemies stand within the flame's travel of 7, at 2.5 and 5. The formula gives 10 x 0.5 + 5
// = 10, so a second hit on either would show as 20.
TEST(DarkMage, TheLineFlameHitsEachEnemyOnceAndPushesItAlongItsPath) {
    Mage m({0, 0, 2.5f});
    UnitBace* far = m.c.Unit({0.3f, 0, 5}, m.c.f.Enemies());
    m.mage->attackPower = 10;
    DarkMage::MySkill(m.mage, nullptr, m.mage->skills.skill, m.Touch());
    m.c.Step(2);
    EXPECT_EQ(Lost(m.dummy), 10);
    EXPECT_EQ(Lost(far), 10);
    // Pushed 3 units on along +z (the second one may stop early against the first).
    EXPECT_NEAR(m.dummy->transform().position().z, 5.5f, 0.35f);
    EXPECT_GT(far->transform().position().z, 6.5f);
    EXPECT_NEAR(m.dummy->transform().position().x, 0, 0.05f);
}

TEST(DarkMage, TheConeLivesLongerTheLongerTheSpellWasHeld) {
    struct Case {
        float hold, life;
        int sounds;
    };
    // A hold of exactly 3 s still counts as short, with a life of 2 s and one sound. Holding for 4
    // s gives 20 s and for 5 s gives 30 s, both with a second sound.
    const Case cases[] = {{3, 2, 1}, {4, 20, 2}, {5, 30, 2}, {0.5f, 2, 1}};
    for (const Case& k : cases) {
        Mage m({0, 0, -5});  // out of the way behind the mage
        // Taken before the cast, and compared again before any time passes, so only the sounds
        // this cast started are counted.
        const int before = m.Players();
        DarkMage::MyUltimate(m.mage, nullptr, m.mage->skills.ultimate, m.Touch(1, k.hold));
        EXPECT_EQ(m.Players() - before, k.sounds) << k.hold;
        EXPECT_FLOAT_EQ(DarkMage::ConeLife(k.hold), k.life);
        // The two steps bracket the end of the cone: for a 5 s hold it must still live at 29.9 s
        // and be gone at 30.1 s.
        m.c.Step(k.life - 0.1f);
        EXPECT_NE(m.Live<game::EffectsBase>("DarkMageUltimate"), nullptr) << k.hold;
        m.c.Step(0.2f);
        EXPECT_EQ(m.Live<game::EffectsBase>("DarkMageUltimate"), nullptr) << k.hold;
    }
}

// Drawn as the item skill, the held burst holds the item clip at its Spell event until the
// button is let go, so the cone lasts as long as the hold earned (4.5 s held: a 20 s cone).
TEST(DarkMage, TheHeldBurstAsTheItemSkillHoldsUntilLetGo) {
    Mage m({0, 0, -5});
    UnitBace* u = m.mage;
    u->mpMax = u->mp = 1000;
    u->ChangSkill(u->skills.ultimate, game::SkillAni::item, false);
    Skill& item = u->skills.item;
    ASSERT_EQ(item.spell, SpellType::keep);
    item.isKeeping = true;  // the button's press
    u->isKeepingSkill = true;
    item.nowKeepTime = 0;
    u->Spelld(item);
    m.c.Step(4.5f);
    EXPECT_EQ(m.Live<game::EffectsBase>("DarkMageUltimate"), nullptr);  // still held
    u->Cold(item, 0);                                                   // let go
    m.c.Step(1);
    ASSERT_NE(m.Live<game::EffectsBase>("DarkMageUltimate"), nullptr);
    m.c.Step(10);
    EXPECT_NE(m.Live<game::EffectsBase>("DarkMageUltimate"), nullptr);
}

// The near unit at 2 lies inside the cone's inner radius of 3.4, and the far one at 5 lies outside
// the burst. With attackPower 0 the burst is worth exactly 50, so one cone hit on the near unit
// would already show as 52.
TEST(DarkMage, TheConeReHitsEnemiesBeyondTheBurstEveryFifthOfASecond) {
    Mage m({0, 0, 5});
    UnitBace* near = m.c.Unit({0, 0, 2}, m.c.f.Enemies());
    m.mage->attackPower = 0;
    DarkMage::MyUltimate(m.mage, nullptr, m.mage->skills.ultimate, m.Touch(1, 0));
    m.c.Step(1.0f);
    // The burst (50) reaches only the near unit; the cone (2 per hit, not reduced) only the far.
    EXPECT_EQ(Lost(near), 50);
    // A hit every 0.2 s makes about five in the first second, or 10 damage; the bound of 8 allows
    // one hit fewer. An odd total would mean that a hit had been reduced.
    const int afterOne = Lost(m.dummy);
    EXPECT_GE(afterOne, 8);
    EXPECT_EQ(afterOne % 2, 0);
    m.c.Step(1.5f);  // the 2 s cone is over
    const int total = Lost(m.dummy);
    // Two seconds hold about ten hits of 2, with one hit of slack either way.
    EXPECT_GE(total, 18);
    EXPECT_LE(total, 22);
    m.c.Step(1);
    EXPECT_EQ(Lost(m.dummy), total);
}

TEST(DarkMage, EveryFiveSecondsTheAuraSlowsTheEnemiesItTouchesOnceWithoutDamage) {
    Mage m({0, 0, 2});
    UnitBace* far = m.c.Unit({0, 0, 9}, m.c.f.Enemies());
    auto* passive =
        dynamic_cast<game::BuffDarkMagePassive*>(BuffBase::Find(*m.mage, "DarkMagePassive"));
    ASSERT_NE(passive, nullptr);
    auto* ring = passive->GetComponent<platform::ParticleEmitter>();
    ASSERT_NE(ring, nullptr);
    // Read before any aura has fired, so that the slowed speed and the restored speed are both
    // measured against it.
    const float speed = m.dummy->MoveSpeed();

    m.c.Step(1);
    // A second mage a second behind, so its aura reaches the unit while the first slow lasts.
    m.c.Unit({0, 0, 4}, m.c.f.Friends(), "DarkMage");
    m.c.Step(1.35f);
    // The ring fills in 5 - 0.3 = 4.7 s, and 2.35 s have passed, which is half of it: 180 of 360
    // degrees.
    EXPECT_NEAR(ring->arc, 180, 8);  // the ring closes 0.3 s before the burst
    EXPECT_EQ(BuffBase::Find(*m.dummy, "DarkAuraSlow"), nullptr);

    m.c.Step(2.75f);  // 5.1 s: the first mage's aura
    ASSERT_NE(BuffBase::Find(*m.dummy, "DarkAuraSlow"), nullptr);
    EXPECT_FLOAT_EQ(m.dummy->MoveSpeed(), speed - 0.8f);
    EXPECT_EQ(BuffBase::Find(*far, "DarkAuraSlow"), nullptr);
    EXPECT_EQ(Lost(m.dummy), 0);
    EXPECT_LT(ring->arc, 30);  // a new round

    m.c.Step(1);  // 6.1 s: the second mage's aura on the still slowed unit
    EXPECT_FLOAT_EQ(m.dummy->MoveSpeed(), speed - 0.8f);  // not applied twice
    EXPECT_EQ(Lost(m.dummy), 0);

    // The second aura came at 6 s and renewed the 2 s slow, so it now runs until 8 s. It must be
    // there at 7.7 s and gone at 8.3 s.
    m.c.Step(1.6f);  // 7.7 s: the first slow alone would have ended at 7 s
    EXPECT_NE(BuffBase::Find(*m.dummy, "DarkAuraSlow"), nullptr);
    m.c.Step(0.6f);
    EXPECT_EQ(BuffBase::Find(*m.dummy, "DarkAuraSlow"), nullptr);
    EXPECT_FLOAT_EQ(m.dummy->MoveSpeed(), speed);
}

// The buff remembers how much speed it really took and gives back that amount. At the minimum it
// takes 0, so a unit that recovers to 1 meanwhile must stay at 1 when the slow ends and not rise
// to 1.8.
TEST(DarkMage, ASlowOnAUnitAtTheMinimumAppliesNothingAndGivesNothingBack) {
    Mage m;
    const platform::GameObject& slow = CombatFixture::Template("DarkAuraSlow");
    m.dummy->SetMoveSpeed(game::GameManager::minMoveSpeed);
    BuffBase* b = m.dummy->CheckBuffToAdd(slow);
    ASSERT_NE(b, nullptr);
    b->Init(game::BuffType::slow, m.dummy, m.mage, 2, game::BuffState::start, -1, 1, 0.1f, 0,
            nullptr, nullptr);
    auto* s = dynamic_cast<game::BuffDarkAuraSlow*>(b);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speed, 0);
    EXPECT_FLOAT_EQ(m.dummy->MoveSpeed(), game::GameManager::minMoveSpeed);
    m.dummy->SetMoveSpeed(1);  // it recovers meanwhile
    m.c.Step(2.2f);
    EXPECT_FLOAT_EQ(m.dummy->MoveSpeed(), 1);

    // The same pooled buff on a fresh unit slows it by the full 0.8 again.
    UnitBace* other = m.c.Unit({3, 0, 0}, m.c.f.Enemies());
    BuffBase* again = other->CheckBuffToAdd(slow);
    again->Init(game::BuffType::slow, other, m.mage, 2, game::BuffState::start, -1, 1, 0.1f, 0,
                nullptr, nullptr);
    EXPECT_FLOAT_EQ(other->MoveSpeed(), 1 - 0.8f);
}

TEST(DarkMage, AMonsterStruckDeadByItsOwnSparklesUnderTheFlameBallDiesOnce) {
    // The sparkles hurt their holder from inside its attack hook, before the ball's own hit.
    Mage m({0, 0, 3});
    UnitBace* orc = m.dummy;
    m.mage->attack = 40;
    m.mage->attackPower = 10;  // each sparkle tick: 10 x 0.2 + 3 = 5
    BuffBase* b = orc->CheckBuffToAdd(CombatFixture::Template("FirebustSparkles"));
    ASSERT_NE(b, nullptr);
    b->Init(game::BuffType::minus, orc, m.mage, 10, game::BuffState::start, -1, 1, 0.1f, 0, nullptr,
            nullptr);
    orc->target = m.mage;
    // Exactly one sparkle tick of 5 kills it, which puts the death ahead of the ball's damage.
    orc->hp = 5;
    int deaths = 0, ends = 0;
    orc->deathEffects.Add([&](UnitBace* u, UnitBace*) {
        ++deaths;
        u->hp = 0;  // let it die
    });
    orc->dieEffects.Add([&](UnitBace*, UnitBace*) { ++ends; });

    DarkMage::MyAttack(m.mage, orc, m.mage->skills.attack, m.Touch());
    m.c.Step(1.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(orc->hp, 0);  // the ball's 40 never landed on the dead unit
    // The orc was the only enemy, so an empty list means that it has left its side.
    EXPECT_TRUE(m.c.f.gm->enemyList.empty());
    // The second hook is counted only after this wait, to show that the end of dying also comes
    // once.
    m.c.Step(3);
    EXPECT_EQ(ends, 1);
}
