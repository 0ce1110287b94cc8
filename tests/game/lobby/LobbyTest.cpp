// The lobby: picking heroes and companions (by code and by a tap), putting them back, the
// sky cycle, and the lobby rules of death and of the AI.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/adventure/AdModeManager.h"
#include "game/ai/AiBase.h"
#include "game/control/PlayerManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/UnitChoise.h"
#include "game/support/AiTestWorld.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITips.h"
#include "platform/content/Assets.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/gfx/Sky.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "support/TestWorld.h"

using platform::Vec3;

namespace {

// The side lists hold colliders, so a unit is looked up by its col.
bool OnSide(const game::ColliderList* side, const game::UnitBace* u) {
    return std::find(side->begin(), side->end(), u->col) != side->end();
}

// A lobby built in code: two heroes, three companions and one locked unit, each a bare unit
// with a collider under its group, and a lobby controller started by one frame.
struct LobbyWorld {
    LobbyWorld() {
        w.pm->allAuto = false;  // the player picks; full auto would pick by itself
        w.pm->battleAuto = false;
        platform::GameObject* skyObj = w.f.world().CreateObject("Sky");
        sky = skyObj->AddComponent<platform::Sky>();
        heroes = w.f.world().CreateObject("HeroGroup");
        friends = w.f.world().CreateObject("FriendsGroup");
        locked = w.f.world().CreateObject("LockGroup");
        // Heroes stand at x -2 and 2, companions at x -4, 0 and 4 in a nearer row, so each unit
        // has a spot of its own that a tap can aim at.
        for (int i = 0; i < 2; ++i) hero[i] = Member(heroes, {-2.0f + 4.0f * i, 0, 4});
        for (int i = 0; i < 3; ++i) mate[i] = Member(friends, {-4.0f + 4.0f * i, 0, 0});
        lockedUnit = Member(locked, {0, 0, 8});
        platform::GameObject* o = w.f.world().CreateObject("LobbyManager");
        lobby = o->AddComponent<game::LobbyManager>();
        lobby->sky = sky;
        lobby->HeroGroup = &heroes->transform();
        lobby->friendsGroup = &friends->transform();
        lobby->unitLockGroup = &locked->transform();
        // The controller starts on this frame and makes the heroes selectable then, so its groups,
        // their members and the sky have to be set before it.
        w.f.Frames(1);
    }

    // The unit is made with nullptr for its side. Where the tests later find it on a side list,
    // the lobby controller has put it there.
    game::UnitBace* Member(platform::GameObject* group, Vec3 pos) {
        game::UnitBace* u = w.Unit(pos, nullptr);
        u->transform().SetParent(&group->transform(), true);
        return u;
    }

    // Being selectable means carrying a UnitChoise component. The lobby adds and removes it, and
    // the tests pick a unit by calling ChoseThis on it, so a unit that is not selectable has
    // nothing to call.
    static bool Selectable(game::UnitBace* u) {
        return u->GetComponent<game::UnitChoise>() != nullptr;
    }

    ai_test::AiTestWorld w;
    platform::Sky* sky = nullptr;
    platform::GameObject* heroes = nullptr;
    platform::GameObject* friends = nullptr;
    platform::GameObject* locked = nullptr;
    game::UnitBace* hero[2] = {};
    game::UnitBace* mate[3] = {};
    game::UnitBace* lockedUnit = nullptr;
    game::LobbyManager* lobby = nullptr;
};

}  // namespace

TEST(Lobby, FirstFrameMakesHeroesSelectableAndDimsTheLockedOnes) {
    LobbyWorld l;
    EXPECT_EQ(game::LobbyManager::Instance(), l.lobby);
    for (game::UnitBace* h : l.hero) {
        EXPECT_TRUE(LobbyWorld::Selectable(h));
        // Unpicked heroes stand on the enemy side; being picked moves them across.
        EXPECT_TRUE(OnSide(l.w.Enemies(), h));
        ASSERT_TRUE(h->ai);
        EXPECT_EQ(h->ai->my, h);  // its own AI runs
    }
    for (game::UnitBace* m : l.mate)
        EXPECT_FALSE(LobbyWorld::Selectable(m));  // until a hero is picked
    EXPECT_FALSE(LobbyWorld::Selectable(l.lockedUnit));
    EXPECT_FALSE(OnSide(l.w.Enemies(), l.lockedUnit));
}

TEST(Lobby, LeftoverProgressionManagerIsDestroyed) {
    ai_test::AiTestWorld w;
    platform::GameObject* run = w.f.world().CreateObject("AdModeManager");
    run->AddComponent<game::AdModeManager>();
    // The manager gets a frame to itself and is then asserted to be there, so that its absence at
    // the end can only come from the lobby's start.
    w.f.Frames(1);
    ASSERT_NE(game::AdModeManager::Instance(), nullptr);
    platform::GameObject* o = w.f.world().CreateObject("LobbyManager");
    o->AddComponent<game::LobbyManager>();
    // Leaves time for the lobby to start and for the manager it destroys to be gone.
    w.f.Frames(2);
    EXPECT_EQ(game::AdModeManager::Instance(), nullptr);
}

TEST(Lobby, PickingHeroesSwapsThemAndMovesTheCompanionsOver) {
    LobbyWorld l;
    game::UnitBace* a = l.hero[0];
    game::UnitBace* b = l.hero[1];
    // Read before the pick, because being the player's hero adds 100 to move and being put back
    // must take away exactly that. Without these values a bonus left behind after the swap would
    // go unseen.
    const int move = a->move;
    const float crit = a->critAttack, dodge = a->dodge;

    a->GetComponent<game::UnitChoise>()->ChoseThis();
    l.w.f.Frames(1);
    EXPECT_EQ(l.w.pm->Hero(), a);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_FALSE(LobbyWorld::Selectable(a));
    EXPECT_TRUE(OnSide(l.w.Friends(), a));
    EXPECT_FALSE(OnSide(l.w.Enemies(), a));
    // ai->my is the switch for the unit's own AI: it points at the unit while the AI drives it and
    // is null while the player does. Left set, both would steer the same hero.
    EXPECT_EQ(a->ai->my, nullptr);  // the player moves it now
    EXPECT_EQ(a->move, move + 100);
    for (game::UnitBace* m : l.mate) EXPECT_TRUE(LobbyWorld::Selectable(m));

    l.mate[0]->GetComponent<game::UnitChoise>()->ChoseThis();
    l.w.f.Frames(1);
    EXPECT_EQ(l.mate[0]->owner.Get(), a);

    // A pick while another hero is active. The old one has to get back its group, side, AI, stats
    // and selectable state, and companions already picked have to change owner, or they would
    // follow a unit now on the enemy side.
    b->GetComponent<game::UnitChoise>()->ChoseThis();
    l.w.f.Frames(1);
    EXPECT_EQ(l.w.pm->Hero(), b);
    // The first hero is an ordinary lobby unit again.
    EXPECT_EQ(a->transform().parent(), &l.heroes->transform());
    EXPECT_TRUE(LobbyWorld::Selectable(a));
    EXPECT_TRUE(OnSide(l.w.Enemies(), a));
    EXPECT_EQ(a->ai->my, a);
    EXPECT_EQ(a->move, move);
    EXPECT_FLOAT_EQ(a->critAttack, crit);
    EXPECT_FLOAT_EQ(a->dodge, dodge);
    EXPECT_EQ(l.mate[0]->owner.Get(), b);  // the companion follows the new hero
    // Companions stay selectable: the second pick is not a first pick.
    EXPECT_TRUE(LobbyWorld::Selectable(l.mate[1]));
}

TEST(Lobby, CompanionSlotsFillAlternately) {
    LobbyWorld l;
    l.hero[0]->GetComponent<game::UnitChoise>()->ChoseThis();
    l.w.f.Frames(1);
    for (game::UnitBace* m : l.mate) {
        m->GetComponent<game::UnitChoise>()->ChoseThis();
        l.w.f.Frames(1);
    }
    // The picks go to slot one, slot two and slot one again, so mate 2 pushes out mate 0 while
    // mate 1 stays where it is.
    EXPECT_EQ(l.lobby->friend1.Get(), l.mate[2]);  // the third replaced the first
    EXPECT_EQ(l.lobby->friend2.Get(), l.mate[1]);
    EXPECT_EQ(l.lobby->friendsNum, 1);
    game::UnitBace* back = l.mate[0];
    EXPECT_EQ(back->transform().parent(), &l.friends->transform());
    EXPECT_TRUE(LobbyWorld::Selectable(back));
    EXPECT_TRUE(OnSide(l.w.Enemies(), back));
    EXPECT_EQ(back->ai->my, back);  // its AI kept running
    // Starts at 1 because mate 0 was just sent back to its group.
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(OnSide(l.w.Friends(), l.mate[i]));
        EXPECT_EQ(l.mate[i]->owner.Get(), l.hero[0]);
        EXPECT_EQ(l.mate[i]->transform().parent(), nullptr);
    }
}

TEST(Lobby, SkyFallsToZeroThenRisesToOneAndFallsAgain) {
    LobbyWorld l;
    // Only the range of the starting time is checked; it is then overwritten so that the sums
    // below begin at a known value.
    EXPECT_GE(l.sky->timeOfDay, 0.0f);
    EXPECT_LE(l.sky->timeOfDay, 1.0f);
    EXPECT_FALSE(l.lobby->timeWay);
    l.sky->timeOfDay = 0.3f;
    // The sky moves 0.1 per second: 0.3 less 2.9 times 0.1 is 0.01, just short of the turn.
    l.w.f.Step(2.9f);
    EXPECT_NEAR(l.sky->timeOfDay, 0.01f, 0.005f);
    EXPECT_FALSE(l.lobby->timeWay);
    l.w.f.Step(0.2f);
    EXPECT_TRUE(l.lobby->timeWay);  // turned at 0
    // The turn is noticed on the first frame at or below 0, so the value may overshoot by about
    // one frame's movement.
    EXPECT_GE(l.sky->timeOfDay, -0.003f);
    // Rising from 0 to 1 takes about 10 seconds, and roughly 0.1 of them passed in the step
    // before. The turn at 1 therefore comes just before this step ends, with the value only
    // slightly below 1 again.
    l.w.f.Step(10.0f);
    EXPECT_FALSE(l.lobby->timeWay);  // turned at 1
    EXPECT_LE(l.sky->timeOfDay, 1.0f);
    EXPECT_GT(l.sky->timeOfDay, 0.9f);
}

TEST(Lobby, UnitsDoNotDieAndHitUnitsFightBackThenWalkHome) {
    LobbyWorld l;
    game::UnitBace* a = l.hero[0];
    a->GetComponent<game::UnitChoise>()->ChoseThis();
    l.w.f.Frames(1);
    game::UnitBace* m = l.hero[1];
    game::AiBase* ai = m->ai.Get();
    m->target = a;
    // Ten times the unit's hit points would kill it anywhere else; the lobby stops at 1. The hit
    // also opens the fight window by setting lobbyBattleTime to 1.
    m->TakeDamage(static_cast<float>(m->hp) * 10.0f, a, game::DamageType::attack);
    EXPECT_EQ(m->hp, 1);
    EXPECT_TRUE(OnSide(l.w.Enemies(), m));  // still standing, still on its side
    EXPECT_FLOAT_EQ(ai->lobbyBattleTime, 1);
    // Any place other than bornPos will do: it shows that the closing window, and not an old
    // value, sends the unit home.
    ai->targetPos = {5, 0, 5};
    // Just past the window of 1 second. The time left must stop at 0 and not run on to -0.1.
    l.w.f.Step(1.1f);
    EXPECT_FLOAT_EQ(ai->lobbyBattleTime, 0);
    EXPECT_EQ(ai->targetPos, ai->bornPos);  // the window closed: home again
}

namespace {
// A main camera looking down on the lobby and a screen canvas with a full-screen stick area;
// `button` adds a second element over the whole screen (a press there is on the HUD).
struct TapSetup {
    // The stick area is there in both variants, because a press that meets only this element still
    // counts as a tap on the world. With both panels covering the screen, the result depends on
    // which elements lie under the pointer and not on where the unit appears.
    explicit TapSetup(LobbyWorld& l, bool button) {
        platform::World& world = l.w.f.world();
        platform::GameObject* c = world.CreateObject("Main Camera");
        c->SetTag("MainCamera");
        c->transform().SetPosition({0, 12, -8});
        c->transform().LookAt({0, 0, 2});
        camera = c->AddComponent<platform::Camera>();
        platform::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        Panel(*canvas, "StickArea");
        if (button) Panel(*canvas, "Button");
        l.w.f.Frames(1);
    }
    // Anchors at opposite corners with a zero sizeDelta stretch the panel over its whole parent,
    // and the Image gives the pointer something to hit.
    static void Panel(platform::GameObject& canvas, const char* name) {
        platform::GameObject* p = platform::World::Current().CreateObject(name);
        p->transform().SetParent(&canvas.transform(), false);
        auto* r = p->AddComponent<platform::RectTransform>();
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
        p->AddComponent<platform::Image>();
    }
    // Aims half a unit above the unit's origin, so that the point falls on its body and not on the
    // ground at its feet.
    platform::Vec2 ScreenOf(game::UnitBace* u) const {
        Vec3 s = camera->WorldToScreenPoint(u->transform().position() + Vec3{0, 0.5f, 0});
        return {s.x, s.y};
    }
    platform::Camera* camera = nullptr;
};
}  // namespace

TEST(Lobby, TapPicksOnlyWhenPressAndReleaseStayOnTheUnitAndOffTheHud) {
    struct Case {
        const char* what;
        bool button;     // a second UI element under the pointer
        bool slideAway;  // the pointer leaves the collider before the release
        bool picked;
    };
    for (const Case& k : {Case{"tap through the stick area", false, false, true},
                          Case{"tap over a button", true, false, false},
                          Case{"press, slide off, release", false, true, false}}) {
        SCOPED_TRACE(k.what);
        LobbyWorld l;
        TapSetup t(l, k.button);
        game::UnitBace* h = l.hero[0];
        auto& in = l.w.f.world().System<platform::InputSystem>();
        const platform::Vec2 p = t.ScreenOf(h);
        in.InjectPointerDown(p);
        l.w.f.Frames(1);
        if (k.slideAway) {
            // Each move gets a frame of its own, so the pointer is really seen off the unit. The
            // release happens on the unit again, which means only the remembered exit can refuse
            // the pick.
            in.InjectPointerMove({5, 5});
            l.w.f.Frames(1);
            in.InjectPointerMove(p);  // back on it: the press already left once
            l.w.f.Frames(1);
        }
        in.InjectPointerUp(p);
        l.w.f.Frames(2);
        // Comparing against k.picked covers both outcomes: in the refused cases the hero must be
        // anything but h.
        EXPECT_EQ(l.w.pm->Hero() == h, k.picked);
    }
}

TEST(LobbyScene, SceneZeroStandsItsGroupsAndKnowsItsCompanionTemplates) {
    testing_support::TestWorld t;
    // Comes before LoadScene, which finds scene 0 in the loaded content.
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(0);
    t.Frames(2);
    game::LobbyManager* lobby = game::LobbyManager::Instance();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->HeroGroup && lobby->friendsGroup && lobby->unitLockGroup &&
                lobby->transPort && lobby->sky);
    ASSERT_GE(lobby->HeroGroup->childCount(), 1);
    // Two companions at least, one for each slot.
    ASSERT_GE(lobby->friendsGroup->childCount(), 2);
    for (platform::Node* n : lobby->HeroGroup->children()) {
        EXPECT_TRUE(n->gameObject().activeInHierarchy()) << n->name();
        EXPECT_NE(n->gameObject().GetComponent<game::UnitChoise>(), nullptr) << n->name();
    }
    // Every companion standing in the lobby can be summoned later: the catalog knows it.
    game::PlayerManager* pm = game::PlayerManager::Instance();
    ASSERT_NE(pm, nullptr);
    for (platform::Node* n : lobby->friendsGroup->children()) {
        // Slot 0 fills friendPrafe1 with the catalog's template for this companion. The loop uses
        // the same slot each time, so it is checked before the next call.
        pm->SetFriendsPrafe(n->gameObject(), 0);
        EXPECT_TRUE(pm->friendPrafe1) << n->name() << " is not in the catalog's unit list";
    }
}

TEST(LobbyScene, FullAutoPicksAHeroAndTwoCompanionsAndWalksThroughThePortal) {
    testing_support::TestWorld t(7);
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(0);
    t.Frames(3);
    game::PlayerManager* pm = game::PlayerManager::Instance();
    ASSERT_NE(pm, nullptr);
    ASSERT_TRUE(pm->allAuto);  // the game starts in full auto
    game::LobbyManager* lobby = game::LobbyManager::Instance();
    ASSERT_NE(pm->Hero(), nullptr);
    ASSERT_TRUE(lobby->friend1 && lobby->friend2);
    EXPECT_NE(lobby->friend1.Get(), lobby->friend2.Get());
    // The player manager keeps templates besides the live units, and these are what it still has
    // once the lobby scene is gone.
    EXPECT_TRUE(pm->heroPrafe && pm->friendPrafe1 && pm->friendPrafe2);
    EXPECT_EQ(lobby->friend1->owner.Get(), pm->Hero());
    // A copy of the name, taken before the walk, so it can be compared after the scene has
    // changed.
    const std::string hero = pm->heroPrafe->name();
    // Waits for the adventure's manager to appear instead of stepping a fixed time, since the
    // length of the walk depends on where the hero stands; 60 is the limit.
    ASSERT_TRUE(t.driver.Until([] { return game::AdModeManager::Instance() != nullptr; }, 60));
    EXPECT_EQ(t.world.activeSceneIndex(), 1);
    EXPECT_EQ(game::LobbyManager::Instance(), nullptr);
    EXPECT_EQ(pm->heroPrafe->name(), hero);  // the adventure plays the lobby's choice
}

// The real HUD and screens lie over the lobby: none of them may swallow a tap on a unit.
TEST(LobbyScene, TappingTheOtherHeroInTheRealLobbyPicksIt) {
    testing_support::TestWorld t(1);
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(0);
    t.Frames(3);
    game::PlayerManager* pm = game::PlayerManager::Instance();
    game::LobbyManager* lobby = game::LobbyManager::Instance();
    ASSERT_TRUE(pm && lobby && pm->Hero());
    // Full auto has already picked a hero, and a picked hero leaves its group, so the one child
    // left is the hero not chosen.
    ASSERT_EQ(lobby->HeroGroup->childCount(), 1);
    game::UnitBace* other =
        lobby->HeroGroup->children().front()->gameObject().GetComponent<game::UnitBace>();
    ASSERT_NE(other, nullptr);
    platform::Camera* cam = platform::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vec3 s = cam->WorldToScreenPoint(other->transform().position() + Vec3{0, 0.8f, 0});
    auto& in = t.world.System<platform::InputSystem>();
    // Press and release fall in separate frames at the same point, the same order a real tap
    // arrives in.
    in.InjectPointerDown({s.x, s.y});
    t.Frames(1);
    in.InjectPointerUp({s.x, s.y});
    t.Frames(2);
    // A hero was already active, so this also takes the swap path and not just a first pick.
    EXPECT_EQ(pm->Hero(), other);
}

// The lobby's tip box: the default guidance (two lines) comes up four seconds in, the
// portal tip once a hero is picked, and the box goes with the lobby.
TEST(LobbyScene, TheTipBoxGuidesFourSecondsInAndLeavesWithTheLobby) {
    testing_support::TestWorld t(1);
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(0);
    t.Frames(2);
    game::PlayerManager* pm = game::PlayerManager::Instance();
    ASSERT_NE(pm, nullptr);
    pm->allAuto = pm->battleAuto = false;  // nobody walks off to the portal meanwhile
    game::UIManager* ui = game::UIManager::Instance();
    game::UITips* tips = ui ? ui->tips.Get() : nullptr;
    ASSERT_TRUE(tips && tips->obj && tips->text);
    const std::string portal = tips->text->text;  // full auto picked a hero at once
    t.Step(3.7f);
    EXPECT_EQ(tips->text->text, portal) << "the default tip waits four seconds";
    t.Step(0.5f);
    EXPECT_TRUE(tips->obj->activeSelf());
    const std::string shown = tips->text->text;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    EXPECT_NE(shown.find("光る者が召喚を待っておる。"), std::string::npos) << shown;
    t.world.LoadScene(1);
    ASSERT_TRUE(t.driver.Until([] { return game::LobbyManager::Instance() == nullptr; }, 10));
    t.Frames(2);
    EXPECT_FALSE(tips->obj->activeSelf()) << "hidden when the lobby goes";
}

// The second companion is drawn from the shortened group with the first one's index given:
// an index equal to it is drawn again, below it first and, when nothing is below, above it.
TEST(Lobby, ARandomCompanionPickDrawsAgainOnTheIndexItWasGiven) {
    for (int lastNum : {-1, 0, 1, 2}) {
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            SCOPED_TRACE(testing::Message() << "lastNum " << lastNum << " seed " << seed);
            LobbyWorld l;
            l.hero[0]->GetComponent<game::UnitChoise>()->ChoseThis();
            l.w.f.Frames(1);
            std::vector<platform::Node*> group(l.friends->transform().children().begin(),
                                               l.friends->transform().children().end());
            ASSERT_EQ(group.size(), 3u);
            platform::Random::InitState(seed);
            const int i = l.w.pm->GetFriendsRandom(lastNum);
            ASSERT_GE(i, 0);
            ASSERT_LT(i, 3);
            EXPECT_NE(i, lastNum);
            // The child at that index was chosen: it is a companion now.
            ASSERT_NE(l.lobby->friend1.Get(), nullptr);
            EXPECT_EQ(&l.lobby->friend1->gameObject(),
                      &group[static_cast<size_t>(i)]->gameObject());
            seen.insert(i);
        }
        // Every other index comes up.
        EXPECT_EQ(seen.size(), lastNum == -1 ? 3u : 2u) << lastNum;
    }
}
