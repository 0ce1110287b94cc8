#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

GameObject* Box(World& w, const char* name, Vec3 at, Vec3 size) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

NavMeshAgent* Agent(World& w, Vec3 at, float speed = 4.0f) {
    GameObject* o = w.CreateObject("agent");
    o->transform().SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->acceleration = 20;
    a->radius = 0.4f;
    return a;
}

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 20 x 20 floor (top at y = 0) split by a wall along z at x = 0 that leaves 4-unit gaps
// at both ends.
struct WallWorld : ::testing::Test {
    TestWorld tw;
    World& world = tw.world;
    NavigationSystem* nav = nullptr;
    void SetUp() override {
        Box(world, "floor", {0, -0.5f, 0}, {20, 1, 20});
        Box(world, "wall", {0, 1.5f, 0}, {0.5f, 3, 12});
        nav = &world.System<NavigationSystem>();
        ASSERT_TRUE(nav->BuildFromWorld(NavSettings{}));
    }
};

TEST_F(WallWorld, AgentsWalkAroundTheWallToTheirGoalsWithoutCrossingIt) {
    NavMeshAgent* a = Agent(world, {-5, 0, 0});
    NavMeshAgent* b = Agent(world, {5, 0, 2});
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-5, 0, 2}));
    EXPECT_TRUE(a->hasPath());
    bool crossedWall = false;
    float closest = 1e9f;
    for (int i = 0; i < 60 * 20 && (a->hasPath() || b->hasPath()); ++i) {
        tw.Frames(1);
        for (NavMeshAgent* x : {a, b}) {
            Vec3 p = x->transform().position();
            if (std::fabs(p.x) < 0.25f && std::fabs(p.z) < 6.0f) crossedWall = true;
        }
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(Flat(a->transform().position(), {5, 0, 0}), 0.1f);
    EXPECT_LT(Flat(b->transform().position(), {-5, 0, 2}), 0.1f);
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.15f);
    EXPECT_LT(a->remainingDistance(), 0.1f);
    // They met in a gap or passed each other there; they kept some room between them.
    EXPECT_GT(closest, 0.4f);
    // Arrived agents face where they went (+x for a, who ended walking in +x or +-z).
    EXPECT_LT(a->velocity().Magnitude(), 0.01f);
}

TEST_F(WallWorld, CodeMovingTheNodeCannotPushTheAgentThroughAWallOrOffTheMesh) {
    NavMeshAgent* a = Agent(world, {-2, 0, 0});
    tw.Frames(1);
    a->transform().SetPosition({2, 0, 0});  // straight through the wall
    tw.Frames(1);
    Vec3 p = a->transform().position();
    EXPECT_LT(p.x, -0.25f);
    EXPECT_GT(p.x, -2.01f);
    a->transform().SetPosition({-1.5f, 0, 3});  // a short legal step is followed
    tw.Frames(1);
    EXPECT_LT(Flat(a->transform().position(), {-1.5f, 0, 3}), 0.01f);
    a->transform().SetPosition({-30, 0, 3});  // off the floor: stops at its edge
    tw.Frames(1);
    EXPECT_GT(a->transform().position().x, -10.0f);
    // Disabled, the agent lets go; enabled again it starts where the node is.
    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({5, 0, 0}));
    a->transform().SetPosition({4, 0, -3});
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_LT(Flat(a->transform().position(), {4, 0, -3}), 0.01f);
    EXPECT_TRUE(a->Warp({-6, 0, -6}));
    EXPECT_LT(Flat(a->transform().position(), {-6, 0, -6}), 0.01f);
    EXPECT_FALSE(a->Warp({100, 0, 100}));
}

TEST_F(WallWorld, StoppedAgentsStandAndWalkOnWhenReleased) {
    NavMeshAgent* a = Agent(world, {-5, 0, 0});
    a->stoppingDistance = 1.0f;
    ASSERT_TRUE(a->SetDestination({-5, 0, 6}));
    tw.Step(0.5f);
    a->isStopped = true;
    tw.Frames(1);
    Vec3 held = a->transform().position();
    tw.Step(1.0f);
    EXPECT_LT(Flat(a->transform().position(), held), 1e-4f);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    tw.Step(4.0f);
    EXPECT_FALSE(a->hasPath());
    float d = Flat(a->transform().position(), {-5, 0, 6});
    EXPECT_LE(d, 1.05f);
    EXPECT_GT(d, 0.8f);  // stopped at its stopping distance, not on the point
}

// A chaser's goal is the unit it chases, inside that unit's own agent: it must still come up
// to it, also past a second unit standing beside it, and not stop short out of reach.
TEST_F(WallWorld, AnAgentWalkingToAStandingAgentComesUpToIt) {
    struct Case {
        const char* name;
        bool bystander;
    };
    for (const Case& k : {Case{"alone", false}, Case{"with a unit beside it", true}}) {
        TestWorld t;
        Box(t.world, "floor", {0, -0.5f, 0}, {20, 1, 20});
        ASSERT_TRUE(t.world.System<NavigationSystem>().BuildFromWorld(NavSettings{}));
        NavMeshAgent* standing = Agent(t.world, {-5, 0, -4});
        if (k.bystander) Agent(t.world, {-4.2f, 0, -3}, 0)->isStopped = true;
        NavMeshAgent* walker = Agent(t.world, {-4, 0, 4}, 2.2f);
        walker->radius = 0.42f;
        t.Frames(1);
        for (int i = 0; i < 8 * 2; ++i) {  // re-aimed twice a second, as a chase does
            walker->SetDestination(standing->transform().position());
            t.Step(0.5f);
        }
        const float reach = standing->radius + walker->radius + 0.3f;
        EXPECT_LT(Flat(walker->transform().position(), standing->transform().position()), reach)
            << k.name;
    }
}

// Two rooms joined by a 2-unit corridor at x = 0, z in [-1, 1]; a door obstacle in it.
struct DoorWorld : ::testing::Test {
    TestWorld tw;
    World& world = tw.world;
    NavigationSystem* nav = nullptr;
    NavMeshObstacle* door = nullptr;
    void SetUp() override {
        Box(world, "floor", {0, -0.5f, 0}, {30, 1, 10});
        Box(world, "wallS", {0, 1.5f, -3.25f}, {0.5f, 3, 3.5f});
        Box(world, "wallN", {0, 1.5f, 3.25f}, {0.5f, 3, 3.5f});
        GameObject* leaf = world.CreateObject("leaf");
        leaf->transform().SetPosition({0, 1.5f, 0});
        leaf->AddComponent<BoxCollider>()->size = {0.5f, 3, 3};  // not a wall: it has an obstacle
        door = leaf->AddComponent<NavMeshObstacle>();
        door->size = {0.5f, 3, 3};
        nav = &world.System<NavigationSystem>();
        NavSettings s;
        s.agentRadius = 0.4f;
        ASSERT_TRUE(nav->BuildFromWorld(s));
    }
};

TEST_F(DoorWorld, AnObstacleClosesTheCorridorAndOpensItAgain) {
    EXPECT_FALSE(nav->FindPath({-8, 0, 0}, {8, 0, 0}));
    NavMeshAgent* a = Agent(world, {-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    tw.Step(6.0f);
    EXPECT_LT(a->transform().position().x, -0.4f);  // waits at the closed door
    EXPECT_GT(a->transform().position().x, -2.0f);

    door->SetEnabled(false);
    EXPECT_TRUE(nav->FindPath({-8, 0, 0}, {8, 0, 0}));
    a->SetDestination({8, 0, 0});
    tw.Step(6.0f);
    EXPECT_LT(Flat(a->transform().position(), {8, 0, 0}), 0.1f);

    door->SetEnabled(true);
    EXPECT_FALSE(nav->FindPath({8, 0, 0}, {-8, 0, 0}));
    ASSERT_TRUE(a->SetDestination({-8, 0, 0}));
    tw.Step(6.0f);
    EXPECT_GT(a->transform().position().x, 0.4f);
    EXPECT_EQ(nav->buildCount(), 1);  // switching never rebuilt the mesh
}

TEST_F(DoorWorld, ObstacleCreatedOrMovedAfterTheBuildIsCutInOnTheNextFrame) {
    door->SetEnabled(false);
    ASSERT_TRUE(nav->FindPath({-8, 0, 0}, {8, 0, 0}));
    GameObject* block = world.CreateObject("block");
    block->transform().SetPosition({-5, 1, 0});
    auto* ob = block->AddComponent<NavMeshObstacle>();
    ob->size = {0.5f, 2, 10};  // a full-width barrier in the west room
    tw.Frames(1);
    EXPECT_EQ(nav->buildCount(), 2);
    EXPECT_FALSE(nav->FindPath({-8, 0, 0}, {8, 0, 0}));
    block->transform().SetPosition({-5, 1, 20});  // moved away: rebuilt without it in the way
    tw.Frames(1);
    EXPECT_TRUE(nav->FindPath({-8, 0, 0}, {8, 0, 0}));
}

TEST(NavigationScene, BuildsFromTheSceneRecordAndRejectsBadFields) {
    Json scene = Json::parse(R"({
        "objects": [
            {"name": "floor", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
            {"name": "walker", "position": [-3, 0, 0],
             "components": [{"type": "NavMeshAgent", "speed": 3}]}
        ],
        "navigation": {"cellSize": 0.25, "agentRadius": 0.3,
                       "boxes": [{"center": [20, -0.5, 0], "size": [10, 1, 10]}]}
    })");
    Assets::Get().AddScene("navtest_ok", scene);
    scene["navigation"]["crowd"] = Json::parse(R"({"adaptiveDivs": 33})");
    Assets::Get().AddScene("navtest_bad_crowd", scene);
    scene["navigation"].erase("crowd");
    scene["navigation"]["cellSize"] = 0;
    Assets::Get().AddScene("navtest_bad", scene);
    scene["navigation"] = nullptr;
    Assets::Get().AddScene("navtest_none", scene);

    TestWorld tw;
    tw.world.LoadScene("navtest_ok");
    auto& nav = tw.world.System<NavigationSystem>();
    EXPECT_TRUE(nav.hasMesh());
    Vec3 p;
    EXPECT_TRUE(nav.SamplePosition({20, 0.3f, 0}, 1.0f, p));  // the explicit box
    GameObject* walker = tw.world.Find("walker");
    ASSERT_NE(walker, nullptr);
    auto* agent = walker->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());  // enabled before the build, placed by it
    EXPECT_TRUE(agent->SetDestination({3, 0, 0}));

    try {
        tw.world.LoadScene("navtest_bad");
        FAIL() << "a zero cell size was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "navigation.cellSize");
        EXPECT_NE(e.file().find("navtest_bad"), std::string::npos);
    }
    try {
        tw.world.LoadScene("navtest_bad_crowd");
        FAIL() << "more avoidance samples per ring than the crowd has room for were accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "navigation.crowd.adaptiveDivs");
    }
    tw.world.LoadScene("navtest_none");
    EXPECT_FALSE(tw.world.System<NavigationSystem>().hasMesh());
}

}  // namespace

namespace {

TEST(NavigationScene, AgentsOfANewSceneWaitForItsMeshAndPersistentOnesMoveOver) {
    auto floorScene = [](float x0, float x1, const char* agentAt) {
        Json s = Json::parse(
            R"({"objects": [{"name": "floor", "components": [{"type": "BoxCollider"}]}]})");
        s["objects"][0]["position"] = {(x0 + x1) / 2, -0.5, 0};
        s["objects"][0]["components"][0]["size"] = {x1 - x0, 1, 10};
        if (agentAt)
            s["objects"].push_back(Json::parse(std::string(R"({"name": "walker", "position": )") +
                                               agentAt +
                                               R"(, "components": [{"type": "NavMeshAgent"}]})"));
        return s;
    };
    Assets::Get().AddScene("navswitch_a", floorScene(-20, -10, nullptr));
    Assets::Get().AddScene("navswitch_b", floorScene(-10, 10, "[-9, 0, 0]"));
    TestWorld tw;
    tw.world.LoadScene("navswitch_a");
    GameObject* hero = tw.world.CreateObject("hero");
    hero->DontDestroyOnLoad();
    hero->transform().SetPosition({-15, 0, 0});
    auto* heroAgent = hero->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(heroAgent->isOnNavMesh());
    tw.world.LoadScene("navswitch_b");
    GameObject* walker = tw.world.Find("walker");
    ASSERT_NE(walker, nullptr);
    // Still where the scene put it: the old scene's floor edge at -10 did not pull it over.
    EXPECT_NEAR(walker->transform().position().x, -9.0f, 1e-3f);
    EXPECT_TRUE(walker->GetComponent<NavMeshAgent>()->isOnNavMesh());
    // The hero stood at -15, off the new floor (more than 2 units away): off the mesh.
    EXPECT_FALSE(heroAgent->isOnNavMesh());
    EXPECT_TRUE(heroAgent->Warp({0, 0, 0}));
}

}  // namespace
