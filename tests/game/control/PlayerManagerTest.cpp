// Target choice and repair of the party manager, the hero change (bonuses, item slot,
// summon skill), companions, the bars, and the start and stop of the hero's AI by the auto
// modes.
#include <gtest/gtest.h>

#include <vector>

#include "game/frame/GameConf.h"
#include "game/support/AiTestWorld.h"
#include "game/ui/NpcBarBase.h"
#include "platform/content/Assets.h"
#include "platform/core/Node.h"

using ai_test::AiTestWorld;
using ai_test::MakeSkill;
using platform::Vec3;

TEST(PlayerTargets, NearestVisibleEnemyEarlierWinsTies) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* a = w.Unit({3, 0, 0}, w.Enemies());
    game::UnitBace* b = w.Unit({-3, 0, 0}, w.Enemies());
    game::UnitBace* far = w.Unit({0, 0, 9}, w.Enemies());
    EXPECT_EQ(w.pm->SetTargetForUnit(hero), a);
    EXPECT_FLOAT_EQ(w.pm->distance_min, 10000);
    a->isInsideGrass = true;
    EXPECT_EQ(w.pm->SetTargetForUnit(hero), b);
    b->isInsideGrass = true;
    far->isInsideGrass = true;
    EXPECT_EQ(w.pm->SetTargetForUnit(hero), nullptr);

    w.Step(0.05f);  // the fixed step sets the target change
    EXPECT_EQ(w.pm->Target(), nullptr);
    a->isInsideGrass = false;
    w.Step(0.05f);
    EXPECT_EQ(w.pm->Target(), a);
    EXPECT_EQ(hero->target.Get(), a);
}

TEST(PlayerTargets, MonstersKeepValidTargetsAndSkipHiddenHero) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* mate = w.Unit({8, 0, 0}, w.Friends());
    game::UnitBace* m = w.Unit({0, 0, 2}, w.Enemies());
    m->target = mate;
    w.pm->SetTargetForEnemy();
    EXPECT_EQ(m->target.Get(), mate);  // kept though the hero is nearer
    mate->hp = 0;
    w.pm->SetTargetForEnemy();
    EXPECT_EQ(m->target.Get(), hero);

    hero->isInsideGrass = true;
    mate->hp = 10;
    EXPECT_EQ(w.pm->SetTargetForUnit(m), mate);  // the first visible friend

    // With only the hidden hero on the friendly side, monsters get none.
    mate->SetGroup(nullptr);
    EXPECT_EQ(w.pm->SetTargetForUnit(m), nullptr);
}

TEST(PlayerTargets, CompanionFallbackNeedsTwoEnemies) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* mate = w.Unit({1, 0, 0}, w.Friends());
    game::UnitBace* m = w.Unit({0, 0, 2}, w.Enemies());
    w.pm->SetTarget(m);
    EXPECT_EQ(w.pm->SetTargetForUnit(mate), m);
    m->hp = 0;  // the hero's target is dying and alone on its side
    EXPECT_EQ(w.pm->SetTargetForUnit(mate), nullptr);
    game::UnitBace* m2 = w.Unit({0, 0, 5}, w.Enemies());
    EXPECT_EQ(w.pm->SetTargetForUnit(mate), m2);
    // A unit on neither side gets none.
    game::UnitBace* loose = w.Unit({0, 0, 9}, nullptr);
    EXPECT_EQ(w.pm->SetTargetForUnit(loose), nullptr);
}

TEST(PlayerTargets, CompanionsKeepValidTargetsAndOthersTakeTheHeros) {
    enum class Had { none, livingEnemy, deadEnemy, hiddenEnemy, enemyOffItsSide, aFriend };
    struct Case {
        const char* what;
        Had had;
        bool kept;
    };
    const Case cases[] = {
        {"none", Had::none, false},
        {"a living visible enemy, not the hero's", Had::livingEnemy, true},
        {"a dead enemy", Had::deadEnemy, false},
        {"an enemy hidden in grass", Had::hiddenEnemy, false},
        {"a unit that left the enemy side", Had::enemyOffItsSide, false},
        {"a unit of its own side", Had::aFriend, false},
    };
    for (const Case& c : cases) {
        AiTestWorld w;
        game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
        w.pm->SetHero(hero);
        game::UnitBace* mate = w.Unit({1, 0, 0}, w.Friends());
        game::UnitBace* herosFoe = w.Unit({0, 0, 2}, w.Enemies());
        game::UnitBace* other = w.Unit({0, 0, 6}, w.Enemies());
        w.pm->SetTarget(herosFoe);
        switch (c.had) {
            case Had::none: mate->target.Reset(); break;
            case Had::livingEnemy: mate->target = other; break;
            case Had::deadEnemy:
                mate->target = other;
                other->hp = 0;
                break;
            case Had::hiddenEnemy:
                mate->target = other;
                other->isInsideGrass = true;
                break;
            case Had::enemyOffItsSide:
                mate->target = other;
                other->SetGroup(nullptr);
                break;
            case Had::aFriend: mate->target = hero; break;
        }
        game::UnitBace* had = mate->target.Get();
        w.pm->SetTargetForFriendly();
        EXPECT_EQ(mate->target.Get(), c.kept ? had : herosFoe) << c.what;
        EXPECT_EQ(hero->target.Get(), herosFoe) << c.what;
    }

    // The hero's own target is the target change's business, never repaired here; and
    // with fewer than two friendly units nothing is repaired at all.
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* mate = w.Unit({1, 0, 0}, w.Friends());
    game::UnitBace* foe = w.Unit({0, 0, 2}, w.Enemies());
    game::UnitBace* dead = w.Unit({0, 0, 4}, w.Enemies());
    dead->hp = 0;
    hero->target = dead;
    mate->target = dead;
    w.pm->SetTargetForFriendly();
    EXPECT_EQ(hero->target.Get(), dead);
    EXPECT_EQ(mate->target.Get(), foe) << "the first living enemy in list order";
    mate->target = dead;
    hero->SetGroup(nullptr);  // the companion is alone on its side
    w.pm->SetTargetForFriendly();
    EXPECT_EQ(mate->target.Get(), dead);
}

TEST(PlayerHero, EveryHeroChangeAddsTheBonusesAndTheSide) {
    AiTestWorld w;
    game::UnitBace* u = w.Unit({0, 0, 0}, nullptr);
    const int move = u->move;
    const float crit = u->critAttack, dodge = u->dodge;
    w.pm->SetHero(u);
    w.pm->SetHero(u);
    EXPECT_EQ(u->move, move + 200);
    EXPECT_NEAR(u->critAttack, crit + 0.2f, 1e-6f);
    EXPECT_NEAR(u->dodge, dodge + 0.2f, 1e-6f);
    EXPECT_EQ(u->friendsGroup, w.Friends());
    w.pm->SetHero(nullptr);
    EXPECT_EQ(w.pm->Hero(), nullptr);
}

TEST(PlayerAuto, FullAutoStartsTheHeroAiAndNoModeStopsIt) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, nullptr);
    hero->skills.attack = MakeSkill(game::SkillAni::attack, 1.5f, 1);
    w.pm->SetHero(hero);
    game::AiBase* ai = AiTestWorld::Ai(hero);
    ASSERT_EQ(ai->my, nullptr);
    w.Step(0.05f);
    EXPECT_EQ(ai->my, hero);
    // The attack, and the item when the hero change drew one from a hero kit.
    EXPECT_EQ(ai->skills.size(), hero->skills.item.skillName != game::SkillName::no ? 2u : 1u);

    // Auto battle alone needs an adventure run; the arena and tests have none.
    w.pm->allAuto = false;
    w.Step(0.05f);
    EXPECT_EQ(ai->my, nullptr);
    EXPECT_TRUE(ai->skills.empty());

    w.pm->allAuto = true;
    w.pm->isPlayerMove = 0.1f;
    w.Step(0.05f);
    EXPECT_EQ(ai->my, hero);
    EXPECT_LT(w.pm->isPlayerMove, 0.1f);
    w.Step(0.2f);
    EXPECT_FLOAT_EQ(w.pm->isPlayerMove, 0);
}

// ---- the party: item slot, summon skill, companions, bars ----

namespace {
// Puts extra templates into the catalog's unit list for one test and takes them out again
// (the catalog is shared by every test of the process).
class CatalogUnits {
public:
    explicit CatalogUnits(std::initializer_list<const char*> names) {
        conf_ = platform::Assets::Get().Load("GameConf")->GetComponent<game::GameConf>();
        saved_ = conf_->unitList;
        for (const char* n : names) conf_->unitList.emplace_back(platform::Assets::Get().Load(n));
    }
    ~CatalogUnits() { conf_->unitList = saved_; }

private:
    game::GameConf* conf_;
    std::vector<game::TemplateRef> saved_;
};

// Whether n is the attack, skill or ultimate of one of the two hero kits.
bool FromAHeroKit(game::PlayerManager& pm, game::SkillName n) {
    for (game::UnitName kit : {game::UnitName::RookieNight, game::UnitName::DarkMage}) {
        auto it = pm.dicAllSkills.find(kit);
        if (it == pm.dicAllSkills.end()) continue;
        const game::SkillUnit& k = it->second;
        if (n == k.attack.skillName || n == k.skill.skillName || n == k.ultimate.skillName)
            return true;
    }
    return false;
}
}  // namespace

TEST(PlayerParty, HeroChangeDrawsTheItemFromAHeroKitAndAddsOneSummonPerChangeWithCompanions) {
    AiTestWorld w;
    game::UnitBace* hero = w.f.Spawn("RookieNight", {0, 0, 0}, nullptr);
    ASSERT_NE(hero, nullptr);
    // Without companions the hero gets no summon skill, whatever the draw.
    int fromKit = 0;
    for (int i = 0; i < 8; ++i) {
        w.pm->SetHero(hero);
        const game::Skill& item = hero->skills.item;
        if (item.skillName != game::SkillName::no) {
            EXPECT_TRUE(FromAHeroKit(*w.pm, item.skillName)) << static_cast<int>(item.skillName);
            EXPECT_EQ(item.skillAni, game::SkillAni::item);
            EXPECT_EQ(item.useTimes, 2);
            EXPECT_EQ(item.nowUseTimes, 2);
            ++fromKit;
        }
        EXPECT_TRUE(hero->skills.itemList.empty());
    }
    EXPECT_GT(fromKit, 0);  // the hero kits are in the catalog
    EXPECT_EQ(w.pm->dicAllSkills.count(game::UnitName::RookieNight), 1u);
    EXPECT_EQ(w.pm->heroPrafe.Get(), platform::Assets::Get().Load("RookieNight"));

    w.pm->friendPrafe2 = platform::Assets::Get().Load("TestUnit");
    w.pm->SetHero(hero);
    w.pm->SetHero(hero);
    ASSERT_EQ(hero->skills.itemList.size(), 2u);
    for (const game::Skill& s : hero->skills.itemList) {
        EXPECT_EQ(s.skillName, game::SkillName::仲間召喚);
        EXPECT_EQ(s.spell, game::SpellType::click);
        EXPECT_EQ(s.aiType, game::AiType::runAway);
        EXPECT_EQ(s.nowUseTimes, 2);
        EXPECT_FLOAT_EQ(s.coolTime, 3);
    }
}

TEST(PlayerParty, SummonWithOnlyTheSecondCompanionBringsOneOwnedFriendWithItsAi) {
    AiTestWorld w;
    game::UnitBace* hero = w.f.Spawn("TestUnit", {4, 0, 4}, nullptr);
    w.pm->SetHero(hero);
    w.pm->friendPrafe2 = platform::Assets::Get().Load("TestUnit");
    const size_t before = w.f.gm->friendsBaceList.size();
    w.pm->CallFriends(hero, nullptr, w.pm->callFriends, game::SkillPara{});
    ASSERT_EQ(w.f.gm->friendsBaceList.size(), before + 1);
    game::UnitBace* mate = w.f.gm->friendsBaceList.back();
    EXPECT_EQ(mate->owner.Get(), hero);
    EXPECT_EQ(mate->transform().position().y, 0);
    EXPECT_LE(platform::Vec3::Distance(mate->transform().position(), {4, 0, 4}), 3.0f);
    ASSERT_NE(mate->ai.Get(), nullptr);
    EXPECT_EQ(mate->ai->my, mate);

    // A fight start brings every companion to its owner, which is also its AI's home.
    hero->transform().SetPosition({-6, 0, 2});
    w.pm->FriendsFllowHero();
    EXPECT_EQ(mate->transform().position(), Vec3(-6, 0, 2));
    EXPECT_EQ(mate->ai->bornPos, Vec3(-6, 0, 2));
}

TEST(PlayerParty, CompanionTemplatesByNameAndSlot) {
    AiTestWorld w;
    CatalogUnits units({"TestUnit"});
    platform::GameObject* lobbyUnit = w.f.world().CreateObject("TestUnit");
    w.pm->SetFriendsPrafe(*lobbyUnit, 0);
    EXPECT_EQ(w.pm->friendPrafe1.Get(), platform::Assets::Get().Load("TestUnit"));
    w.pm->SetFriendsPrafe(*lobbyUnit, 2);  // no such slot
    EXPECT_EQ(w.pm->friendPrafe2.Get(), nullptr);
    platform::GameObject* stranger = w.f.world().CreateObject("NoSuchUnit");
    w.pm->SetFriendsPrafe(*stranger, 0);  // no match clears the slot
    EXPECT_EQ(w.pm->friendPrafe1.Get(), nullptr);
}

TEST(PlayerBars, SameTargetKeepsItsBarAndABarBackInThePoolIsNeverShared) {
    AiTestWorld w;
    game::UnitBace* hero = w.f.Spawn("TestUnit", {0, 0, 0}, nullptr);
    w.pm->SetHero(hero);
    game::NpcBarBase* heroBar = w.pm->PlayerBar();
    ASSERT_NE(heroBar, nullptr);
    EXPECT_EQ(heroBar->target.Get(), hero);

    game::UnitBace* a = w.f.Spawn("TestUnit", {0, 0, 3}, w.Enemies());
    w.pm->SetTarget(a);
    game::NpcBarBase* aBar = w.pm->TargetBar();
    ASSERT_NE(aBar, nullptr);
    ASSERT_NE(aBar, heroBar);
    aBar->damage = 7;  // a marker: a second InitTarget would level the trail and clear it
    w.pm->SetTarget(a);
    EXPECT_EQ(w.pm->TargetBar(), aBar);
    EXPECT_EQ(aBar->damage, 7);

    // The hero's bar goes back by itself at 0 HP; the target's bar is let go; a new target
    // then takes the oldest free bar, which is the hero's old one.
    hero->hp = 0;
    w.f.Frames(1);
    EXPECT_TRUE(heroBar->InPool());
    EXPECT_EQ(w.pm->PlayerBar(), nullptr);
    w.pm->SetTarget(nullptr);
    EXPECT_TRUE(aBar->InPool());
    game::UnitBace* b = w.f.Spawn("TestUnit", {0, 0, 5}, w.Enemies());
    w.pm->SetTarget(b);
    EXPECT_EQ(w.pm->TargetBar(), heroBar);
    // Setting a hero again must not take that same bar back from the target.
    hero->hp = hero->hpMax;
    w.pm->SetHero(hero);
    ASSERT_NE(w.pm->PlayerBar(), nullptr);
    EXPECT_NE(w.pm->PlayerBar(), w.pm->TargetBar());
    EXPECT_EQ(w.pm->TargetBar()->target.Get(), b);
    EXPECT_EQ(w.pm->PlayerBar()->target.Get(), hero);

    // Clearing the hero returns both bars.
    game::NpcBarBase* hb = w.pm->PlayerBar();
    game::NpcBarBase* tb = w.pm->TargetBar();
    w.pm->SetHero(nullptr);
    EXPECT_TRUE(hb->InPool());
    EXPECT_TRUE(tb->InPool());
}
