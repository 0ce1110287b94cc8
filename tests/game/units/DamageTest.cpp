/*
 * Exercises TakeDamage and the death that may follow, from armour, critical hits and dodging
 * through hooks, colours and targets to the return to the pool. Most tests start from a pair of
 * opposing units whose dodge and critical chances are 0, so the results are exact. A hit is
 * observed through the unit's HP, the floating texts, the rim colour of its material and the
 * manager's unit lists. The texts live in a list shared by the whole process, so they are emptied
 * at the start and each time they are read. Lethal hits take the unit out of the lists at once;
 * the rest of the death follows when its clip ends, after time is stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/adventure/AdModeManager.h"
#include "game/support/UnitFixture.h"
#include "game/ui/TextDamage.h"
#include "platform/anim/Animator.h"
#include "platform/gfx/ModelRenderer.h"

using game::DamageType;
using game::UnitBace;
using game_test::UnitFixture;

namespace {

struct Shown {
    std::string text;
    platform::ColorRGBA color;
    int size;
};

/// The texts raised since the last call, oldest first.
std::vector<Shown> TakeTexts() {
    std::vector<Shown> out;
    auto& list = game::TextDamageManager::texts();
    // The list holds references that can have become empty, so a text destroyed in the meantime is
    // skipped.
    for (auto& r : list)
        if (auto* t = r.Get()) out.push_back({t->m_text, t->m_Color, t->m_Size});
    list.clear();
    return out;
}

/// Two units 2 apart on opposite sides, texts on, no randomness in the rolls.
struct Duel {
    UnitFixture f;
    UnitBace* hero;
    UnitBace* orc;
    Duel() {
        f.WithCamera();
        hero = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
        orc = f.Spawn("TestUnit", {0, 0, 2}, f.Enemies(), {0, 0, 0});
        for (UnitBace* u : {hero, orc}) {
            u->dodge = 0;
            u->critAttack = 0;
        }
        // Drops texts left over from an earlier test, which would otherwise be counted in this
        // one.
        TakeTexts();
    }
};

// Reads the colour the material shows now, not the stored original in materialList. The unit needs
// at least one material object, or at() throws.
platform::ColorRGBA RimOf(UnitBace* u) {
    auto* r = u->materObjList.at(0)->GetComponent<platform::ModelRenderer>();
    return r->activeMaterial().GetColor("_FlatRimColor");
}

}  // namespace

TEST(TakeDamage, ArmourCriticalAndDodge) {
    Duel d;
    ASSERT_TRUE(d.hero && d.orc);
    d.orc->armor = 5;
    // Plenty of HP keeps the blows from killing, so the three parts can follow each other on one
    // unit.
    d.orc->hp = 1000;
    d.orc->hpMax = 1000;

    // 100 - 100 * 0.3 / 1.3 = 76.92: costs 76, shown "-76" in orange.
    d.orc->TakeDamage(100, d.hero, DamageType::attack);
    EXPECT_EQ(d.orc->hp, 924);
    auto shown = TakeTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "-76");
    EXPECT_EQ(shown[0].color, (platform::ColorRGBA{1, 0.5f, 0, 1}));
    EXPECT_EQ(shown[0].size, 100);

    // A certain critical hit with critDamage 1.5: 115, "- 115 !" in red at size 150.
    d.hero->critAttack = 1;
    d.hero->critDamage = 1.5f;
    d.orc->TakeDamage(100, d.hero, DamageType::attack);
    EXPECT_EQ(d.orc->hp, 924 - 115);
    shown = TakeTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "- 115 !");
    EXPECT_EQ(shown[0].color, (platform::ColorRGBA{1, 0, 0, 1}));
    EXPECT_EQ(shown[0].size, 150);

    // A certain dodge: "Miss" in yellow, no HP lost, still a fight, a flash and a retarget.
    d.hero->critAttack = 0;
    d.orc->dodge = 1.5f;  // above 1 counts as 1
    // The earlier blows have already started both timers; zeroing them shows that the dodged one
    // starts them again at 5.
    d.orc->fightTimer = 0;
    d.hero->fightTimer = 0;
    int attackHooks = 0;
    d.orc->attackEffects.Add([&](UnitBace*, UnitBace*) { ++attackHooks; });
    d.orc->TakeDamage(100, d.hero, DamageType::attack);
    EXPECT_EQ(d.orc->hp, 924 - 115);
    // The attack hook runs on a dodged attack as well, so a handler cannot take its call as proof
    // that HP was lost.
    EXPECT_EQ(attackHooks, 1);
    shown = TakeTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Miss");
    EXPECT_EQ(shown[0].color, (platform::ColorRGBA{1, 235.0f / 255, 4.0f / 255, 1}));
    EXPECT_FLOAT_EQ(d.orc->fightTimer, 5);
    EXPECT_FLOAT_EQ(d.hero->fightTimer, 5);
    EXPECT_EQ(RimOf(d.orc), game::GameManager::ColorNorHit);
    EXPECT_EQ(d.orc->target.Get(), d.hero);
}

// Fractions are cut off and not rounded: poison of 7.9 costs 7 and a heal of 1.5 gives 1. The
// skill's 50 arrives in full, as armour weakens only attacks.
TEST(TakeDamage, TypesColoursAndTextsTable) {
    struct Case {
        DamageType type;
        float damage;
        const char* text;
        platform::ColorRGBA color;
        int hpChange;
    };
    const Case cases[] = {
        {DamageType::skill, 50, "-50", {0, 1, 1, 1}, -50},
        {DamageType::poison, 7.9f, "-7", {1, 1, 1, 1}, -7},
        {DamageType::no, 3, "-3", {1, 1, 1, 1}, -3},
        {DamageType::self, 4, "-4", {1, 1, 1, 1}, -4},
        {DamageType::heal, 1.5f, "+ 1", {0, 1, 0, 1}, +1},
    };
    for (const auto& c : cases) {
        Duel d;
        d.orc->hp = 100;
        d.orc->hpMax = 200;
        // Heals and self damage come from the unit itself, the other types from the opponent.
        d.orc->TakeDamage(c.damage,
                          c.type == DamageType::heal || c.type == DamageType::self ? d.orc : d.hero,
                          c.type);
        EXPECT_EQ(d.orc->hp, 100 + c.hpChange) << game::NameOf(c.type);
        auto shown = TakeTexts();
        ASSERT_EQ(shown.size(), 1u) << game::NameOf(c.type);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].color, c.color) << game::NameOf(c.type);
    }
}

// A reduced hit still costs at least 1: 3 * 0.2 = 0.6 becomes 1, and 50 * 0.2 = 10 takes 99 to 89.
// The floor does not apply to a reduction of 1, which leaves no damage at all.
TEST(TakeDamage, ReductionFloorAndCompleteReduction) {
    Duel d;
    d.orc->hp = 100;
    d.orc->damageReduction = 0.8f;
    d.orc->TakeDamage(3, d.hero, DamageType::skill);
    EXPECT_EQ(d.orc->hp, 99);  // 0.6 raised to the floor of 1
    d.orc->TakeDamage(50, d.hero, DamageType::skill);
    EXPECT_EQ(d.orc->hp, 89);
    TakeTexts();
    d.orc->damageReduction = 1;
    d.orc->TakeDamage(500, d.hero, DamageType::skill);
    EXPECT_EQ(d.orc->hp, 89);
    EXPECT_TRUE(TakeTexts().empty());  // nothing to show for 0
}

TEST(TakeDamage, IgnoredHits) {
    Duel d;
    UnitBace* friendUnit = d.f.Spawn("TestUnit", {1, 0, 0}, d.f.Friends());
    d.hero->hp = 50;
    d.hero->hpMax = 100;
    friendUnit->TakeDamage(0, nullptr, DamageType::no);
    // Drops whatever the setup may have shown.
    TakeTexts();

    // Same side: attacks and skills do nothing, heals and self damage apply.
    d.hero->TakeDamage(30, friendUnit, DamageType::attack);
    d.hero->TakeDamage(30, friendUnit, DamageType::skill);
    EXPECT_EQ(d.hero->hp, 50);
    d.hero->TakeDamage(5, friendUnit, DamageType::heal);
    EXPECT_EQ(d.hero->hp, 55);
    d.hero->TakeDamage(5, friendUnit, DamageType::self);
    EXPECT_EQ(d.hero->hp, 50);

    // Off the field, dead, or after the run: nothing.
    UnitBace* stray = d.f.Spawn("TestUnit", {5, 0, 0}, nullptr);
    stray->TakeDamage(30, d.hero, DamageType::attack);
    EXPECT_EQ(stray->hp, stray->hpMax);
    d.orc->hp = 0;
    // A heal is refused at 0 HP, so healing cannot bring back a dead unit.
    d.orc->TakeDamage(30, d.hero, DamageType::heal);
    EXPECT_EQ(d.orc->hp, 0);
    d.orc->hp = 100;
    platform::GameObject* ad = d.f.world().CreateObject("AdModeManager");
    auto* mode = ad->AddComponent<game::AdModeManager>();
    d.f.Frames(1);
    // Both ways a run can end, won or lost, block further damage.
    for (auto status : {game::QuestStatus::clear, game::QuestStatus::over}) {
        mode->SetQuestStatus(status);
        d.orc->TakeDamage(30, d.hero, DamageType::skill);
        EXPECT_EQ(d.orc->hp, 100);
    }
}

// The text shows the amount given, 50, although only 10 of it fits between 190 and the maximum of
// 200.
TEST(TakeDamage, HealIsShownInFullThenCapped) {
    Duel d;
    d.orc->hp = 190;
    d.orc->hpMax = 200;
    d.orc->TakeDamage(50, nullptr, DamageType::heal);
    EXPECT_EQ(d.orc->hp, 200);
    auto shown = TakeTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "+ 50");
}

TEST(TakeDamage, FightStateAndPoison) {
    Duel d;
    d.orc->TakeDamage(5, d.hero, DamageType::poison);
    EXPECT_FLOAT_EQ(d.orc->fightTimer, 5);
    EXPECT_FLOAT_EQ(d.hero->fightTimer, 0);   // a poisoner stays out of fight
    EXPECT_EQ(d.orc->target.Get(), nullptr);  // poison neither flashes nor retargets

    // Out of fight after the once-per-second check has counted 5 down.
    int outOfFight = 0;
    d.orc->outFightEffects.Add([&](UnitBace*, UnitBace*) { ++outOfFight; });
    // Any value other than the default will do; leaving the fight has to put the default back.
    d.orc->warningDistance = 3;
    // The once-per-second check first runs with the first frame, so 5 s of fight end
    // between 4 and 5 s later.
    d.f.Step(3.5f);
    EXPECT_GT(d.orc->fightTimer, 0);
    EXPECT_EQ(outOfFight, 0);
    d.f.Step(1.1f);
    EXPECT_FLOAT_EQ(d.orc->fightTimer, 0);
    EXPECT_EQ(outOfFight, 1);
    EXPECT_EQ(d.orc->warningDistance, d.orc->warningDefault);
    d.f.Step(2.0f);
    // The hook runs once on the change to out of fight, not at each later check with the timer at
    // 0.
    EXPECT_EQ(outOfFight, 1);
}

// The unit turns to a new attacker only if that hit beats the largest so far and the attacker is
// near enough.
TEST(TakeDamage, RetargetsToTheLargestHitWithinWarningDistance) {
    Duel d;
    UnitBace* far = d.f.Spawn("TestUnit", {0, 0, 20}, d.f.Friends());
    UnitBace* near2 = d.f.Spawn("TestUnit", {1, 0, 2}, d.f.Friends());
    d.orc->hp = d.orc->hpMax = 10000;
    d.orc->TakeDamage(40, d.hero, DamageType::skill);
    EXPECT_EQ(d.orc->target.Get(), d.hero);
    EXPECT_FLOAT_EQ(d.orc->ReceivedHighest(), 40);
    d.orc->TakeDamage(30, near2, DamageType::skill);  // smaller: stays on the hero
    EXPECT_EQ(d.orc->target.Get(), d.hero);
    d.orc->TakeDamage(90, far, DamageType::skill);  // larger but 18 away: out of reach
    EXPECT_EQ(d.orc->target.Get(), d.hero);
    // 60 beats the hero's 40. It succeeds although 90 was dealt before it, so a hit from out of
    // reach must not raise the mark to beat.
    d.orc->TakeDamage(60, near2, DamageType::skill);
    EXPECT_EQ(d.orc->target.Get(), near2);
}

// After 0.25 s the flash is still on; after 0.35 s the rim is back to the colour stored for the
// material.
TEST(TakeDamage, HitFlashLastsThreeTenths) {
    Duel d;
    d.orc->TakeDamage(10, d.hero, DamageType::attack);
    EXPECT_EQ(RimOf(d.orc), game::GameManager::ColorNorHit);
    d.f.Step(0.25f);
    EXPECT_EQ(RimOf(d.orc), game::GameManager::ColorNorHit);
    d.f.Step(0.1f);
    EXPECT_EQ(RimOf(d.orc), d.orc->materialList.at(0).flatRimColor);
}

// The colours a player reads on a struck or dying unit, as the game states them (a copy of
// the constants would only restate them).
TEST(TakeDamage, AHitFlashesTheRimOverbrightAndADeathTintsItRed) {
    Duel d;
    d.orc->TakeDamage(10, d.hero, DamageType::attack);
    EXPECT_EQ(RimOf(d.orc), (platform::ColorRGBA{8, 8, 8, 1}));
    // Far more than the unit's HP, so the death tint replaces the flash at once, without any time
    // stepped.
    d.orc->TakeDamage(1e6f, d.hero, DamageType::skill);
    EXPECT_EQ(RimOf(d.orc), (platform::ColorRGBA{0.6f, 0.4f, 0.4f, 1}));
}

TEST(TakeDamage, AttackOrSkillWithoutAttackerIsSafe) {
    Duel d;
    d.orc->hp = 100;
    // The chance is set on the struck unit, which must not be used in place of the missing
    // attacker's.
    d.orc->critAttack = 1;
    d.orc->TakeDamage(10, nullptr, DamageType::attack);
    d.orc->TakeDamage(10, nullptr, DamageType::skill);
    // Armour still applies to the attack (10 -> 7.69 -> 7); no critical hit without an
    // attacker, no attacker fight state and no retarget.
    EXPECT_EQ(d.orc->hp, 100 - 7 - 10);
    EXPECT_FLOAT_EQ(d.orc->fightTimer, 5);
    EXPECT_EQ(d.orc->target.Get(), nullptr);
    // A killing blow has to get through the death handling without an attacker too.
    d.orc->TakeDamage(1000, nullptr, DamageType::skill);
    EXPECT_LE(d.orc->hp, 0);
}

// Handlers may add, remove or clear during a run. The first hit gives skill, then damage. The
// handler added meanwhile waits for the next hit, otherwise "added" would come before "damage".
// The second hit runs only that one, since the damage list has been cleared.
TEST(TakeDamage, HooksRunInOrderAndMayChangeTheirLists) {
    Duel d;
    std::vector<std::string> order;
    // Declared ahead of Add because the handler captures it by reference and needs the id that Add
    // returns.
    game::UnitEvent::Id selfRemoving = 0;
    selfRemoving = d.orc->skillEffects.Add([&](UnitBace*, UnitBace*) {
        order.push_back("skill");
        d.orc->skillEffects.Remove(selfRemoving);
        d.orc->skillEffects.Add([&](UnitBace*, UnitBace*) { order.push_back("added"); });
    });
    d.orc->damageEffects.Add([&](UnitBace* unit, UnitBace* target) {
        order.push_back("damage");
        EXPECT_EQ(unit, d.orc);
        EXPECT_EQ(target, d.orc->target.Get());  // the unit's own target, not the attacker
        d.orc->damageEffects.Clear();
    });
    d.orc->TakeDamage(10, d.hero, DamageType::skill);
    d.orc->TakeDamage(10, d.hero, DamageType::skill);
    EXPECT_EQ(order, (std::vector<std::string>{"skill", "damage", "added"}));
}

// Before the death hooks run, HP is set to 1. If it is still above 0 afterwards the unit lives on,
// so merely having a hook that does nothing prevents the death.
TEST(Death, HookHoldsTheUnitAlive) {
    Duel d;
    d.orc->hp = 5;
    int held = 0;
    d.orc->deathEffects.Add([&](UnitBace* u, UnitBace*) {
        ++held;
        EXPECT_EQ(u->hp, 1);
    });
    d.orc->TakeDamage(15, d.hero, DamageType::skill);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(d.orc->hp, 1);
    EXPECT_EQ(d.f.gm->enemyList.size(), 1u);

    // A hook that lowers HP again lets the death go on.
    d.orc->deathEffects.Clear();
    d.orc->deathEffects.Add([](UnitBace* u, UnitBace*) { u->hp = 0; });
    d.orc->TakeDamage(15, d.hero, DamageType::skill);
    EXPECT_EQ(d.orc->hp, 0);
    EXPECT_TRUE(d.f.gm->enemyList.empty());
}

// A handler kills its own unit while the outer blow is still being worked through. The outer call
// must then stop: going on would run the death hook a second time, or take HP from a unit just
// held at 1.
TEST(Death, AHookThatStrikesItsOwnUnitDeadEndsTheBlow) {
    // The sparkles burst from inside the attack hook; any hook may do the same.
    struct Case {
        // A pointer to member lets each row choose the hook list that its handler is added to.
        game::UnitEvent UnitBace::*hook;
        DamageType type;
        bool held;  // the death hook holds the unit alive instead of letting it die
    };
    const Case cases[] = {
        {&UnitBace::attackEffects, DamageType::attack, false},
        {&UnitBace::skillEffects, DamageType::skill, false},
        {&UnitBace::damageEffects, DamageType::no, false},
        {&UnitBace::damageEffects, DamageType::poison, false},
        {&UnitBace::attackEffects, DamageType::attack, true},
    };
    for (const Case& k : cases) {
        Duel d;
        UnitBace* orc = d.orc;
        orc->hp = 10;
        int deathHooks = 0, dieHooks = 0;
        (orc->*k.hook).Add([](UnitBace* u, UnitBace*) { u->TakeDamage(10, u, DamageType::self); });
        orc->deathEffects.Add([&, held = k.held](UnitBace* u, UnitBace*) {
            ++deathHooks;
            // Lowering HP to 0 again lets the death go on; in the held row HP stays at the 1 it
            // was set to.
            if (!held) u->hp = 0;
        });
        orc->dieEffects.Add([&](UnitBace*, UnitBace*) { ++dieHooks; });
        orc->TakeDamage(5, d.hero, k.type);
        const auto at = &k - cases;
        EXPECT_EQ(deathHooks, 1) << "case " << at;
        EXPECT_EQ(orc->hp, k.held ? 1 : 0) << "case " << at;
        EXPECT_EQ(d.f.gm->enemyList.empty(), !k.held) << "case " << at;
        // Long enough for the death clip to end, which is when the die hook runs; a held unit
        // never gets that far.
        d.f.Step(3.0f);
        EXPECT_EQ(dieHooks, k.held ? 0 : 1) << "case " << at;
    }
}

TEST(Death, DyingUnitLeavesTheFightAndReturnsToThePool) {
    Duel d;
    // The party and the mode manager are needed for the last part, where the room's status is
    // checked.
    d.f.WithParty(d.hero);
    platform::GameObject* ad = d.f.world().CreateObject("AdModeManager");
    auto* mode = ad->AddComponent<game::AdModeManager>();
    d.f.Frames(1);
    d.orc->hp = 10;
    d.orc->TakeDamage(50, d.hero, DamageType::skill);

    // These changes are immediate: the unit is off both enemy lists, its scheduled calls are
    // cancelled and the death animation has begun, while its object is still in the scene.
    EXPECT_TRUE(d.f.gm->enemyList.empty());
    EXPECT_TRUE(d.f.gm->enemyBaceList.empty());
    EXPECT_FALSE(d.orc->IsInvoking());
    EXPECT_EQ(RimOf(d.orc), game::GameManager::ColorIsDie);
    EXPECT_TRUE(d.orc->anim->GetBool("die"));
    EXPECT_TRUE(d.orc->anim->IsInState("death"));
    EXPECT_FALSE(d.orc->isSkilling);

    // The death clip ends with Die: the last monster clears the room and goes to the pool.
    d.f.Step(3.0f);
    EXPECT_EQ(mode->QuestStatus(), game::QuestStatus::next);
    EXPECT_TRUE(d.orc->transform().IsChildOf(game::PoolManager::Instance().poolObj.Get()));
    // The animator flag and the rim colour are reset on the way to the pool, or the unit would
    // look dead when it is used again.
    EXPECT_FALSE(d.orc->anim->GetBool("die"));
    EXPECT_EQ(RimOf(d.orc), d.orc->materialList.at(0).flatRimColor);
}

// A die hook takes over what happens at the end of the clip. Here it restores full HP, and the
// unit keeps its place in the scene without a parent.
TEST(Death, DieHookReplacesTheRemoval) {
    Duel d;
    int revived = 0;
    d.orc->dieEffects.Add([&](UnitBace* u, UnitBace*) {
        ++revived;
        u->hp = u->hpMax;
    });
    d.orc->TakeDamage(100000, d.hero, DamageType::skill);
    d.f.Step(3.0f);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(d.orc->transform().parent());  // not returned to the pool
}

TEST(Death, FriendlyShadowGoesBackToThePoolOnLayerZero) {
    Duel d;
    platform::Node* shadow = d.hero->Shadow();
    ASSERT_NE(shadow, nullptr);
    // A layer other than 0 makes the reset visible. The shadow is a pooled object of its own and
    // is detached at the moment of death, before any time is stepped.
    shadow->gameObject().SetLayer(9);
    d.hero->TakeDamage(100000, d.orc, DamageType::skill);
    EXPECT_EQ(d.hero->Shadow(), nullptr);
    EXPECT_EQ(shadow->gameObject().layer(), 0);
    EXPECT_TRUE(shadow->IsChildOf(game::PoolManager::Instance().poolObj.Get()));
}

// A skill's text is cyan on other units, but a loss of the party's hero is red whatever colour the
// type would give.
TEST(TakeDamage, TheHerosLossesAreRed) {
    Duel d;
    d.f.WithParty(d.hero);
    d.hero->dodge = 0;
    d.hero->TakeDamage(20, d.orc, DamageType::skill);
    auto shown = TakeTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].color, (platform::ColorRGBA{1, 0, 0, 1}));
    // The hero never turns on its attacker by itself: the party manager chooses for it.
    d.hero->target = nullptr;
    d.hero->TakeDamage(20, d.orc, DamageType::skill);
    EXPECT_EQ(d.hero->target.Get(), nullptr);
}

TEST(Death, TheHerosDeathLosesTheRun) {
    Duel d;
    d.f.WithParty(d.hero);
    platform::GameObject* ad = d.f.world().CreateObject("AdModeManager");
    auto* mode = ad->AddComponent<game::AdModeManager>();
    d.f.Frames(1);
    d.hero->TakeDamage(100000, d.orc, DamageType::skill);
    // The hero leaves the friends list at once, but the run is lost only when the death clip has
    // ended.
    EXPECT_TRUE(d.f.gm->friendsList.empty());
    d.f.Step(3.0f);
    EXPECT_EQ(mode->QuestStatus(), game::QuestStatus::over);
}

// Numbers over a monster hidden in grass would give its position away, so none are raised; a
// friend in grass still shows them.
TEST(Death, HiddenMonsterShowsNoNumbersHiddenFriendDoes) {
    Duel d;
    d.orc->isInsideGrass = true;
    d.orc->TakeDamage(10, d.hero, DamageType::no);
    EXPECT_TRUE(TakeTexts().empty());
    d.hero->isInsideGrass = true;
    d.hero->TakeDamage(10, d.orc, DamageType::no);
    EXPECT_EQ(TakeTexts().size(), 1u);
}
