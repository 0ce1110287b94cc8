// Which pairs the physics system computes at all: the collision matrix by layer, and
// trigger pairs between objects that have no component handling a trigger call.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/physics/PhysicsSystem.h"

using namespace platform;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

// Handles enter and leave only: it must never be sent a stay.
class EnterExitOnly : public Component {
public:
    void OnTriggerEnter(Collider& o) override { Calls().push_back(name() + ":Enter:" + o.name()); }
    void OnTriggerExit(Collider& o) override { Calls().push_back(name() + ":Exit:" + o.name()); }
};

// A kinematic trigger ball and a static box on layers of their own.
struct LayeredPair : ::testing::Test {
    World world;
    GameObject* ball = nullptr;
    GameObject* box = nullptr;
    void SetUp() override {
        Calls().clear();
        ball = Make(world, "ball", {0, 0, 0});
        ball->SetLayer(8);
        AddSphere(ball, 0.5f, true);
        AddKinematic(ball);
        ball->AddComponent<Listener>();
        box = Make(world, "box", {0.5f, 0, 0});
        box->SetLayer(10);
        AddBox(box, {1, 1, 1});
    }
    PhysicsSystem& physics() { return world.System<PhysicsSystem>(); }
};

TEST_F(LayeredPair, IgnoredLayersNeverPairAndSwitchingBackEntersAgain) {
    world.Step(kStep);
    EXPECT_EQ(Count("ball:Enter:box"), 1);

    physics().IgnoreLayerCollision(10, 8);
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(8, 10));
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(8, 9));
    world.Step(kStep);
    EXPECT_EQ(Count("ball:Exit:box"), 1);  // as though they had moved apart
    EXPECT_EQ(physics().touchingPairCount(), 0u);
    world.Step(kStep);
    EXPECT_EQ(Count("ball:Stay:box"), 0);

    // A layer change moves an object under the matrix's other row.
    box->SetLayer(9);
    world.Step(kStep);
    EXPECT_EQ(Count("ball:Enter:box"), 2);
    box->SetLayer(10);
    physics().ResetLayerCollisions();
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_EQ(Count("ball:Exit:box"), 1);
    EXPECT_EQ(physics().touchingPairCount(), 1u);
}

TEST(PairListeners, TriggerPairsWithoutHandlersAreNotComputedUntilOneIsAdded) {
    Calls().clear();
    World world;
    GameObject* ball = Make(world, "ball", {0, 0, 0});
    AddSphere(ball, 0.5f, true);
    AddKinematic(ball);
    GameObject* box = Make(world, "box", {0.5f, 0, 0});
    AddBox(box, {1, 1, 1});
    world.Step(kStep);
    EXPECT_EQ(world.System<PhysicsSystem>().touchingPairCount(), 0u);

    // Handlers on either side bring the pair in; each hears only what its class handles.
    box->AddComponent<EnterExitOnly>();
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_EQ(world.System<PhysicsSystem>().touchingPairCount(), 1u);
    ball->AddComponent<Listener>();
    world.Step(kStep);
    ball->transform().SetPosition({5, 0, 0});
    world.Step(kStep);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"box:Enter:ball", "ball:Stay:box", "ball:Exit:box",
                                                 "box:Exit:ball"}));
}

TEST(PairListeners, PooledCollidersTakingFreedSlotsPairAfresh) {
    // Colliders given back and taken again (as pools do) land in freed slots, at the
    // same place or elsewhere; each time they enter anew and the old pairs stay gone.
    Calls().clear();
    World world;
    GameObject* zone = Make(world, "zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true);
    zone->AddComponent<Listener>();
    std::vector<GameObject*> shots;
    for (int i = 0; i < 3; ++i) {
        GameObject* s = Make(world, "shot" + std::to_string(i), {0, 0, 0});
        AddSphere(s, 0.25f);
        AddKinematic(s);
        shots.push_back(s);
    }
    world.Step(kStep);
    EXPECT_EQ(world.System<PhysicsSystem>().touchingPairCount(), 3u);
    for (int round = 0; round < 3; ++round) {
        for (GameObject* s : shots) s->SetActive(false);
        // Taken back in the order they were given back, so that the last freed slot goes
        // to the first: each lands in another one's old slot.
        for (GameObject* s : shots) {
            s->transform().SetPosition(round == 1 ? Vec3{10, 0, 0} : Vec3{0, 0, 0});
            s->SetActive(true);
        }
        world.Step(kStep);
        EXPECT_EQ(world.System<PhysicsSystem>().touchingPairCount(), round == 1 ? 0u : 3u) << round;
    }
    EXPECT_EQ(Count("zone:Enter:shot0"), 3);  // first step, round 0, round 2
    EXPECT_EQ(Count("zone:Exit:shot0"), 2);   // deactivated while touching in rounds 0 and 1
    EXPECT_EQ(Count("zone:Stay:shot0"), 0);
}

TEST(PhysicsScene, TheSceneRecordSetsTheMatrixAndBadEntriesNameTheirField) {
    auto scene = [](const char* physics) {
        Json s = Json::parse(R"({"objects": [
            {"name": "ball", "layer": 8, "components": [
                {"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
                {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
            {"name": "floor", "layer": 10, "position": [0.5, 0, 0],
             "components": [{"type": "BoxCollider"}]}]})");
        if (physics) s["physics"] = Json::parse(physics);
        return s;
    };
    Assets::Get().AddScene(
        "physics_ok", scene(R"({"ignoreLayerCollisions": [[8, 10]], "contactCapacity": 2048})"));
    Assets::Get().AddScene("physics_plain", scene(nullptr));
    World world;
    world.LoadScene("physics_ok");
    EXPECT_TRUE(world.System<PhysicsSystem>().GetIgnoreLayerCollision(10, 8));
    world.LoadScene("physics_plain");  // each scene starts from the full matrix
    EXPECT_FALSE(world.System<PhysicsSystem>().GetIgnoreLayerCollision(10, 8));

    const struct {
        const char* record;
        const char* field;
    } bad[] = {
        {R"([])", "physics"},
        {R"({"ignoreLayers": []})", "physics.ignoreLayers"},
        {R"({"ignoreLayerCollisions": [[8]]})", "physics.ignoreLayerCollisions[0]"},
        {R"({"ignoreLayerCollisions": [[8, 10], [8, 32]]})", "physics.ignoreLayerCollisions[1][1]"},
        {R"({"ignoreLayerCollisions": [["NoSuchLayer", 10]]})",
         "physics.ignoreLayerCollisions[0][0]"},
        // 2^32 + 8 is no layer 8, and 8.5 no layer at all.
        {R"({"ignoreLayerCollisions": [[4294967304, 10]]})", "physics.ignoreLayerCollisions[0][0]"},
        {R"({"ignoreLayerCollisions": [[8, 8.5]]})", "physics.ignoreLayerCollisions[0][1]"},
        // Room for contacts is a count: not negative, not past the cap, not text.
        {R"({"contactCapacity": -1})", "physics.contactCapacity"},
        {R"({"contactCapacity": 65537})", "physics.contactCapacity"},
        {R"({"contactCapacity": 2048.5})", "physics.contactCapacity"},
        {R"({"contactCapacity": "8192"})", "physics.contactCapacity"},
    };
    for (const auto& b : bad) {
        Assets::Get().AddScene("physics_bad", scene(b.record));
        try {
            world.LoadScene("physics_bad");
            ADD_FAILURE() << b.record << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), b.field) << b.record;
            EXPECT_NE(e.file().find("physics_bad"), std::string::npos);
        }
    }
}

}  // namespace
