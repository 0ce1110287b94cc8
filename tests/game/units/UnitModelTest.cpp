/*
 * Checks a unit's whole life against a small world built by the fixture: the stats and wiring done
 * by Init, timed regeneration, animation gaits, side registration, material looks, pooling and the
 * end-of-fight check. Most tests spawn "TestUnit", change public fields directly, call one method
 * or step time, and read back the unit, its animator or the manager's lists. Spawned units are
 * already initialised, so a test that needs other starting values sets them and calls Init again.
 * The last test checks the animation data itself, on whose state names, parameters and clip events
 * the unit code relies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/adventure/AdModeManager.h"
#include "game/support/UnitFixture.h"
#include "game/units/BuffBase.h"
#include "game/units/SkillEventArgs.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using game::Skill;
using game::SkillAni;
using game::UnitBace;
using game_test::UnitFixture;

namespace {
// Reads the material in use on one of the unit's model parts, not the stored originals in
// materialList. The index must be in range, as at() throws otherwise, and the part must carry a
// ModelRenderer, since the result is dereferenced directly.
const platform::Material& MaterialOf(UnitBace* u, size_t i = 0) {
    return u->materObjList.at(i)->GetComponent<platform::ModelRenderer>()->activeMaterial();
}
}  // namespace

TEST(UnitModel, StatsByLevelWithTheDefaults) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    ASSERT_NE(u, nullptr);
    u->lv = 3;
    // Deliberately wrong hit points and dodge: Init has to overwrite both, to 380 and 0.
    u->hp = 1;
    u->dodge = 0.7f;
    u->Init();
    EXPECT_EQ(u->hpMax, 380);
    EXPECT_EQ(u->hp, 380);
    EXPECT_EQ(u->attack, 57);
    EXPECT_EQ(u->mpMax, 200);
    EXPECT_EQ(u->mp, 200);
    EXPECT_EQ(u->armor, 5);
    EXPECT_FLOAT_EQ(u->attackDistance, 1.5f);
    EXPECT_FLOAT_EQ(u->attackMissDistance, 2.0f);
    EXPECT_FLOAT_EQ(u->dodge, 0);
    EXPECT_FLOAT_EQ(u->critDamage, 1.5f);
    EXPECT_EQ(u->move, 300);
    EXPECT_EQ(u->warningDistance, 10);
    EXPECT_FLOAT_EQ(u->MoveSpeed(), 1);
    EXPECT_FLOAT_EQ(u->AttackSpeed(), 1);

    // Init wires the unit's own parts.
    EXPECT_EQ(u->trs, &u->transform());
    EXPECT_EQ(u->gameObject().layer(), 8);
    EXPECT_EQ(u->gameObject().tag(), "unit");
    ASSERT_NE(u->capsuleCol, nullptr);
    EXPECT_TRUE(u->capsuleCol->isTrigger);
    ASSERT_NE(u->rig, nullptr);
    EXPECT_TRUE(u->rig->isKinematic);
    EXPECT_FALSE(u->rig->useGravity);
    EXPECT_EQ(u->weaponAudio, f.gm->GameConf()->sounds.DamageHit);
    EXPECT_TRUE(u->anim->IsInState("idle"));

    // Fight state, reduction, target and owner survive Init.
    u->fightTimer = 4;
    u->damageReduction = 0.5f;
    u->owner = u;
    u->Init();
    EXPECT_FLOAT_EQ(u->fightTimer, 4);
    EXPECT_FLOAT_EQ(u->damageReduction, 0.5f);
    EXPECT_EQ(u->owner.Get(), u);
}

TEST(UnitModel, InitRunsInstallHooksInSlotOrderAndStartsTheLoops) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    std::vector<std::string> order;
    struct Slot {
        Skill* skill;
        const char* name;
    };
    // The slots are hooked up in a scrambled order, so the expected sequence can only come from
    // Init and not from the order of assignment.
    for (Slot s : {Slot{&u->skills.passive, "passive"}, Slot{&u->skills.item, "item"},
                   Slot{&u->skills.attack, "attack"}, Slot{&u->skills.ultimate, "ultimate"},
                   Slot{&u->skills.skill, "skill"}}) {
        // The name is copied into the hook because the hook runs after this loop has ended; order
        // is captured by reference and outlives the Init call.
        std::string name = s.name;
        s.skill->inIt = [&order, name](UnitBace*, Skill&) { order.push_back(name); };
    }
    u->Init();
    EXPECT_EQ(order, (std::vector<std::string>{"attack", "skill", "ultimate", "passive", "item"}));
    EXPECT_TRUE(u->IsInvoking("PropertyCheck"));
    EXPECT_TRUE(u->IsInvoking("RestoreLoop"));
    EXPECT_TRUE(u->IsInvoking("SkillTimer"));
}

TEST(UnitModel, RegenerationInAndOutOfFight) {
    struct Case {
        int restoreHp;
        int restoreMp;
        float fightTimer;
        int hpGain;
        int mpGain;
    };
    // Mana is scaled by 0.3 in and out of fight, hit points only while fightTimer is running.
    // Fractions are dropped: 10 x 0.3 gives 3, but 3 x 0.3 gives 0.
    const Case cases[] = {
        {5, 5, 0, 5, 1},   // out of fight: full regeneration, mana at 30 %
        {5, 5, 30, 1, 1},  // in fight: 5 x 0.3 = 1.5 -> 1
        {5, 3, 0, 5, 0},   // 3 x 0.3 = 0.9 -> nothing
        {0, 10, 0, 0, 3},
    };
    for (const auto& c : cases) {
        UnitFixture f;
        UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
        u->restoreHp = c.restoreHp;
        u->restoreMp = c.restoreMp;
        u->hp = 100;
        u->mp = 50;
        u->fightTimer = c.fightTimer;
        // 2.9 s stops just short of the tick at 3 s, which shows that nothing is restored early;
        // the next 0.2 s crosses it.
        f.Step(2.9f);
        EXPECT_EQ(u->hp, 100);
        f.Step(0.2f);  // the first tick is 3 s after Init
        EXPECT_EQ(u->hp, 100 + c.hpGain) << c.restoreHp << " in fight " << c.fightTimer;
        EXPECT_EQ(u->mp, 50 + c.mpGain) << c.restoreMp;
    }

    // Never above the maxima, and nothing at all once dead.
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    u->hp = u->hpMax - 2;
    // A negative value is a valid start: -7 plus 1000 x 0.3 is 293, which is then cut to mpMax.
    u->mp = -7;
    u->restoreMp = 1000;
    f.Step(3.1f);
    EXPECT_EQ(u->hp, u->hpMax);
    EXPECT_EQ(u->mp, u->mpMax);
    u->hp = 0;
    u->mp = 10;
    // Brings the total to 6.1 s, past the second tick at 6 s, so the unchanged values are due to
    // hp being 0 and not to a missing tick.
    f.Step(3.0f);
    EXPECT_EQ(u->hp, 0);
    EXPECT_EQ(u->mp, 10);
}

TEST(UnitModel, MoveSpeedPicksTheGait) {
    struct Case {
        float speed;
        const char* gait;
    };
    // 0.65 and 1.5 are the edges of the run range and both still count as run; 0.64 already falls
    // to walk.
    const Case cases[] = {{0.5f, "walk"}, {2.0f, "dash"}, {0.65f, "run"},
                          {1.5f, "run"},  {1.0f, "run"},  {0.64f, "walk"}};
    for (const auto& c : cases) {
        UnitFixture f;
        UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
        // The gait is only switched on a unit that is already moving, so the run has to start
        // before the speed is set.
        u->PlayAnime("run", true, true);
        ASSERT_TRUE(u->anim->GetBool("run"));
        u->SetMoveSpeed(c.speed);
        EXPECT_FLOAT_EQ(u->anim->GetFloat("moveSpeed"), c.speed);
        // Exactly one gait flag may be set; a stale one would leave the animator with two
        // competing states.
        for (const char* g : {"walk", "run", "dash"})
            EXPECT_EQ(u->anim->GetBool(g), std::string(g) == c.gait) << c.speed << " " << g;
        EXPECT_TRUE(u->anim->IsInState(c.gait)) << c.speed;
    }

    // A standing unit only stores the speed.
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
    u->SetMoveSpeed(2);
    EXPECT_FALSE(u->anim->GetBool("dash"));
    EXPECT_TRUE(u->anim->IsInState("idle"));
}

TEST(UnitModel, AttackSpeedIsHeldWhileAKeptAttackFreezesIt) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
    u->SetAttackSpeed(1.4f);
    EXPECT_FLOAT_EQ(u->anim->GetFloat("attackSpeed"), 1.4f);
    // The freeze is tested with both parts in place: a spell of the keep type and the flag that it
    // is being kept right now.
    u->skills.attack.spell = game::SpellType::keep;
    u->skills.attack.isKeeping = true;
    u->SetAttackSpeed(0.5f);
    // The unit stores the new speed at once, while the animator parameter stays at 1.4 so the held
    // pose does not start moving.
    EXPECT_FLOAT_EQ(u->AttackSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(u->anim->GetFloat("attackSpeed"), 1.4f);
}

TEST(UnitModel, SidesRegistrationAndShadow) {
    UnitFixture f;
    game::GameManager& gm = *f.gm;
    UnitBace* u = f.Spawn("TestUnit", {2, 0, 3}, f.Friends());
    // The unit was spawned on this side already; setting the same side again must leave one entry
    // in each list, not two.
    u->SetGroup(f.Friends());
    EXPECT_EQ(gm.friendsList.size(), 1u);
    EXPECT_EQ(gm.friendsBaceList.size(), 1u);
    EXPECT_EQ(u->friendsGroup, &gm.friendsList);
    EXPECT_EQ(u->enemyGroup, &gm.enemyList);
    EXPECT_EQ(u->friendsBullets, &gm.friendsBulletsList);
    EXPECT_EQ(u->enemyBullets, &gm.enemyBulletsList);
    platform::Node* shadow = u->Shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->parent(), &u->transform());
    EXPECT_EQ(shadow->position(), u->transform().position());
    EXPECT_EQ(shadow->gameObject().name(), "NpcShadow");
    EXPECT_EQ(shadow->gameObject().layer(), u->materObjList[0]->layer());

    // Changing sides moves the unit between the lists and swaps the group and bullet pointers, so
    // friends and enemies are seen from its own point of view.
    u->SetGroup(f.Enemies());
    EXPECT_TRUE(gm.friendsList.empty());
    EXPECT_EQ(gm.enemyList.size(), 1u);
    EXPECT_EQ(gm.enemyBaceList.at(0), u);
    EXPECT_EQ(u->friendsGroup, &gm.enemyList);
    EXPECT_EQ(u->enemyBullets, &gm.friendsBulletsList);
    EXPECT_EQ(u->Shadow(), nullptr);
    // The shadow is handed back to the pool and not destroyed, so the pointer taken earlier can
    // still be used here.
    EXPECT_TRUE(shadow->IsChildOf(game::PoolManager::Instance().poolObj.Get()));

    // A null group takes the unit out of its list without giving it a new side; friendsGroup still
    // points at the old one, so it does not prove that the unit is registered.
    u->SetGroup(nullptr);
    EXPECT_TRUE(gm.enemyList.empty());
    EXPECT_EQ(u->friendsGroup, &gm.enemyList);  // keeps its value
}

TEST(UnitModel, DestroyedUnitLeavesItsSide) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    f.Spawn("TestUnit", {3, 0, 0}, f.Enemies());
    ASSERT_EQ(f.gm->enemyList.size(), 2u);
    f.world().Destroy(&u->gameObject());
    // The lists are read only after a frame has run, which gives the destruction time to take
    // effect. The second enemy shows that just the destroyed unit is taken out.
    f.Frames(1);
    EXPECT_EQ(f.gm->enemyList.size(), 1u);
    EXPECT_EQ(f.gm->enemyBaceList.size(), 1u);
}

TEST(UnitModel, MaterialColoursAndLastingCopies) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    ASSERT_GE(u->materObjList.size(), 2u);
    ASSERT_EQ(u->materialList.size(), u->materObjList.size());
    const platform::ColorRGBA red{1, 0, 0, 1};
    const platform::ColorRGBA blue{0, 0, 1, 1};

    // With false the colour is temporary and the next ResetMaterial removes it; with true, as for
    // the outline below, it becomes part of what a reset restores.
    u->SetMaterialColor(red, false);
    for (size_t i = 0; i < u->materObjList.size(); ++i) {
        EXPECT_EQ(MaterialOf(u, i).GetColor("_FlatRimColor"), red);
        EXPECT_FLOAT_EQ(MaterialOf(u, i).GetFloat("_FlatRimSize"), 1);
    }
    u->ResetMaterial();
    EXPECT_EQ(MaterialOf(u).GetColor("_FlatRimColor"), u->materialList[0].flatRimColor);
    EXPECT_FLOAT_EQ(MaterialOf(u).GetFloat("_FlatRimSize"), u->materialList[0].flatRimSize);

    // A lasting outline survives resets until the copies are forgotten.
    u->SetMaterialOutLine(blue, true);
    EXPECT_EQ(MaterialOf(u).GetColor("_OutlineColor"), blue);
    EXPECT_FLOAT_EQ(MaterialOf(u).GetFloat("_OutlineWidth"), 20);
    // A temporary rim colour on top of the lasting outline: the reset must drop the red and keep
    // the blue.
    u->SetMaterialColor(red, false);
    u->ResetMaterial();
    EXPECT_EQ(MaterialOf(u).GetColor("_OutlineColor"), blue);
    EXPECT_EQ(MaterialOf(u).GetColor("_FlatRimColor"), u->materialList[0].flatRimColor);
    // Forgetting the lasting copies is followed by a reset, which puts the looks from materialList
    // back on the renderers.
    u->ResetMaterialListNow();
    u->ResetMaterial();
    EXPECT_EQ(MaterialOf(u).GetColor("_OutlineColor"), u->materialList[0].outlineColor);
    EXPECT_FLOAT_EQ(MaterialOf(u).GetFloat("_OutlineWidth"), 0);

    // The look belongs to each unit: another unit of the same template is untouched.
    UnitBace* other = f.Spawn("TestUnit", {3, 0, 0}, f.Enemies());
    u->SetMaterialColor(red, false);
    EXPECT_EQ(MaterialOf(other).GetColor("_FlatRimColor"), other->materialList[0].flatRimColor);
}

TEST(UnitModel, GreyRimKeepsAHiddenUnitHiddenOtherColoursReveal) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    u->HideInGrass();
    EXPECT_EQ(u->materObjList[0]->layer(), 9);
    // This grey is the look of a hidden unit itself, so applying it must not count as a reveal;
    // the hit colour does, and puts the model back on layer 0.
    u->SetMaterialColor(game::GameManager::ColorInGrass, false);
    EXPECT_TRUE(u->isInsideGrass);
    u->SetMaterialColor(game::GameManager::ColorNorHit, false);
    EXPECT_FALSE(u->isInsideGrass);
    EXPECT_EQ(u->materObjList[0]->layer(), 0);
}

TEST(UnitModel, DestroyByPoolTearsDownAndReturns) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    std::vector<std::string> order;
    // The item hook is set only to show that it is not called: the expected order holds attack,
    // ultimate and passive.
    u->skills.item.desIt = [&](UnitBace*, Skill&) { order.push_back("item"); };
    u->skills.passive.desIt = [&](UnitBace*, Skill&) { order.push_back("passive"); };
    u->skills.ultimate.desIt = [&](UnitBace*, Skill&) { order.push_back("ultimate"); };
    u->skills.attack.desIt = [&](UnitBace*, Skill&) { order.push_back("attack"); };
    // A flag and a colour left over from the old life; both must be cleared before the object goes
    // back, or the next user would start with them.
    u->anim->SetBool("die", true);
    u->SetMaterialColor({1, 0, 0, 1}, false);
    u->DestroyByPool();
    EXPECT_EQ(order, (std::vector<std::string>{"attack", "ultimate", "passive"}));
    EXPECT_FALSE(u->anim->GetBool("die"));
    EXPECT_TRUE(u->anim->IsInState("idle"));
    EXPECT_EQ(MaterialOf(u).GetColor("_FlatRimColor"), u->materialList[0].flatRimColor);
    EXPECT_TRUE(u->transform().IsChildOf(game::PoolManager::Instance().poolObj.Get()));
    // The object waits under the pool's node with its own active flag still on, so activeSelf
    // cannot tell a pooled unit from one in play.
    EXPECT_TRUE(u->gameObject().activeSelf());

    // Taken again: the same object, initialised afresh.
    UnitBace* again = f.Spawn("TestUnit", {1, 0, 1}, f.Enemies());
    EXPECT_EQ(again, u);
    EXPECT_EQ(again->hp, again->hpMax);
}

TEST(UnitModel, BuffsEndWithTheLifeTheyWerePutOn) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    const platform::GameObject* slow = f.gm->GameConf()->buff.Slow.Get();
    ASSERT_NE(slow, nullptr);
    game::BuffBase* b = u->CheckBuffToAdd(*slow);
    ASSERT_NE(b, nullptr);
    b->Init(game::BuffType::slow, u, nullptr, 5, game::BuffState::start, -1, 1, 0.5f, 0, nullptr,
            nullptr);
    // Without this the last check would pass even if the buff had never slowed the unit.
    ASSERT_LT(u->MoveSpeed(), 1.0f);
    ASSERT_TRUE(u->CheckBuffState(*slow, game::BuffState::start));

    u->DestroyByPool();
    EXPECT_FALSE(u->CheckBuffState(*slow, game::BuffState::start));
    UnitBace* again = f.Spawn("TestUnit", {1, 0, 1}, f.Enemies());
    ASSERT_EQ(again, u);
    f.Step(6.0f);  // past the old buff's lifetime: nothing is taken back from the new life
    EXPECT_FLOAT_EQ(again->MoveSpeed(), 1.0f);
}

TEST(UnitModel, EndOfLifeCheckClearsTheRoomOnlyForTheLastMonster) {
    UnitFixture f;
    platform::GameObject* ad = f.world().CreateObject("AdModeManager");
    auto* mode = ad->AddComponent<game::AdModeManager>();
    // Lets a frame pass before Instance() is expected to return the new component.
    f.Frames(1);
    ASSERT_EQ(game::AdModeManager::Instance(), mode);
    UnitBace* a = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    UnitBace* b = f.Spawn("TestUnit", {3, 0, 0}, f.Enemies());
    UnitBace* friendUnit = f.Spawn("TestUnit", {6, 0, 0}, f.Friends());
    UnitBace* hero = f.Spawn("TestUnit", {9, 0, 0}, f.Friends());
    // The hero must be known before the first death, because a death without a hero ends the run.
    f.WithParty(hero);

    // DeathExit comes before GameSet, so the check no longer counts the dying unit. Here b is
    // still alive and the battle goes on.
    a->DeathExit();
    a->GameSet();
    EXPECT_EQ(mode->QuestStatus(), game::QuestStatus::battle);
    // Neither the hero nor a monster, and b is still there, so this death changes nothing.
    friendUnit->DeathExit();
    friendUnit->GameSet();
    EXPECT_EQ(mode->QuestStatus(), game::QuestStatus::battle);
    // The last enemy leaves, so the status moves from battle to next.
    b->DeathExit();
    b->GameSet();
    EXPECT_EQ(mode->QuestStatus(), game::QuestStatus::next);
    // Only a fight in progress is cleared.
    mode->SetQuestStatus(game::QuestStatus::clear);
    // The enemy side is still empty, yet the status stays at clear, as the move to next starts
    // only from battle.
    b->GameSet();
    EXPECT_EQ(mode->QuestStatus(), game::QuestStatus::clear);

    // The hero's death, or any death without a hero, loses the run.
    mode->SetQuestStatus(game::QuestStatus::battle);
    hero->GameSet();
    EXPECT_EQ(mode->QuestStatus(), game::QuestStatus::over);
    mode->SetQuestStatus(game::QuestStatus::battle);
    // Even a monster's end now counts as a loss, since the missing hero is enough.
    f.party->SetHero(nullptr);
    a->GameSet();
    EXPECT_EQ(mode->QuestStatus(), game::QuestStatus::over);
}

TEST(UnitModel, HeroBonusOnlyForTheHeroAtInit) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
    EXPECT_FLOAT_EQ(u->critAttack, 0);
    EXPECT_FLOAT_EQ(u->dodge, 0);
    EXPECT_EQ(u->move, 300);
    f.WithParty(u);
    // The party was set after the spawn, so the bonus appears only with this second Init: 0 + 0.1
    // for critical hits and dodge, and 300 + 100 for move.
    u->Init();  // a spawner initialising the hero again
    EXPECT_FLOAT_EQ(u->critAttack, 0.1f);
    EXPECT_FLOAT_EQ(u->dodge, 0.1f);
    EXPECT_EQ(u->move, 400);
    // Spawned on the same side with the party already set, and still without a bonus: being the
    // hero counts, not being a friend.
    UnitBace* other = f.Spawn("TestUnit", {2, 0, 0}, f.Friends());
    EXPECT_FLOAT_EQ(other->critAttack, 0);
    EXPECT_EQ(other->move, 300);
}

TEST(UnitModel, TheUnitControllerMeetsTheAnimationContract) {
    UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
    const platform::AnimatorController* c = u->anim->runtimeController();
    ASSERT_NE(c, nullptr);
    // These names are looked up as text, so renaming a state in the controller breaks the unit
    // without a compile error. FindState gives a negative index for an unknown name.
    for (const char* s : {"idle", "death", "walk", "run", "dash", "passive", "attack", "attack1",
                          "attack2", "skill", "ultimate", "item"})
        EXPECT_GE(c->layers.at(0).FindState(s), 0) << s;
    for (const char* p :
         {"die",          "walk",        "run",        "dash",          "attackLoop",   "skillLoop",
          "ultimateLoop", "itemLoop",    "attackKeep", "skillKeep",     "ultimateKeep", "itemKeep",
          "moveSpeed",    "attackSpeed", "skillSpeed", "ultimateSpeed", "itemSpeed",    "attack",
          "attack1",      "attack2",     "skill",      "ultimate",      "item",         "passive"})
        EXPECT_TRUE(u->anim->HasParameter(p)) << p;
    // At least 1 means that the layer exists and is not the base layer, which has index 0.
    EXPECT_GE(u->anim->GetLayerIndex("Run Layer"), 1);

    // The death clip ends with Die; every skill clip touches at least once and its last
    // touch may end the skill.
    auto clipOf = [&](const char* state) {
        return c->layers[0].states[static_cast<size_t>(c->layers[0].FindState(state))].clip;
    };
    ASSERT_NE(clipOf("death"), nullptr);
    ASSERT_FALSE(clipOf("death")->events.empty());
    // Relies on the order of the event list, where Die must be the final entry.
    EXPECT_EQ(clipOf("death")->events.back().function, "Die");
    for (const char* s : {"passive", "attack", "attack1", "attack2", "skill", "ultimate", "item"}) {
        const platform::AnimationClip* clip = clipOf(s);
        ASSERT_NE(clip, nullptr) << s;
        const platform::AnimationEvent* last = nullptr;
        // Later matches overwrite earlier ones, so last ends up at the final Touch, even if other
        // events follow it.
        for (auto& e : clip->events)
            if (e.function == "Touch") last = &e;
        ASSERT_NE(last, nullptr) << s;
        game::TouchEventArgs a;
        ASSERT_TRUE(game::ParseTouchArgs(last->arg, a)) << s;
        // Only the final touch is held to this; earlier ones in the same clip may announce that
        // more follow.
        EXPECT_FALSE(a.continues) << s;
    }
}
