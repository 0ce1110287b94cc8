#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/PhysicsSystem.h"

using namespace platform;
using namespace physics_test;

namespace {

// One fixed step per frame, so each Step below is exactly one physics step.
constexpr float kStep = 0.02f;

// The mover starts 3.5 clear of the zone: its centre is at -5, the zone's face at -1 and the
// radius is 0.5. Both objects carry a Listener, so one contact can show up twice in the log, the
// zone's entry first.
struct TriggerWorld : ::testing::Test {
    World world;
    GameObject* zone = nullptr;   // static trigger box 2 x 2 x 2 at the origin
    GameObject* mover = nullptr;  // kinematic sphere of radius 0.5
    BoxCollider* zoneBox = nullptr;
    SphereCollider* ball = nullptr;

    void SetUp() override {
        Calls().clear();
        zone = Make(world, "zone", {0, 0, 0});
        zoneBox = AddBox(zone, {2, 2, 2}, true);
        zone->AddComponent<Listener>();
        mover = Make(world, "mover", {-5, 0, 0});
        ball = AddSphere(mover, 0.5f);
        // The zone has no body, and two colliders without bodies report nothing, so the mover has
        // to bring one.
        AddKinematic(mover);
        mover->AddComponent<Listener>();
    }
    // Moves the mover through its transform, then runs the step that compares its new place with
    // the zone.
    void StepTo(Vec3 p) {
        mover->transform().SetPosition(p);
        world.Step(kStep);
    }
};

TEST_F(TriggerWorld, PassingThroughGivesEnterStaysThenOneExitToBothSides) {
    world.Step(kStep);
    EXPECT_TRUE(Calls().empty());
    StepTo({-1.6f, 0, 0});  // 0.1 apart: nothing yet
    EXPECT_TRUE(Calls().empty());
    StepTo({-1.4f, 0, 0});  // overlapping by 0.1
    EXPECT_EQ(Calls(), (std::vector<std::string>{"zone:Enter:mover", "mover:Enter:zone"}));
    Calls().clear();
    // Stops at -1, -0.5, 0, 0.5 and 1. The shapes overlap while the centre is within 1.5 of the
    // origin, so each of the five steps gives one stay per side. The total of ten below rules out
    // a stray enter or exit.
    for (float x = -1.0f; x <= 1.01f; x += 0.5f) StepTo({x, 0, 0});
    EXPECT_EQ(Count("zone:Stay:mover"), 5);
    EXPECT_EQ(Count("mover:Stay:zone"), 5);
    EXPECT_EQ(Calls().size(), 10u);
    Calls().clear();
    // The gap is 1.6 - 1 - 0.5 = 0.1 again, so the contact ends on this step.
    StepTo({1.6f, 0, 0});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"zone:Exit:mover", "mover:Exit:zone"}));
    Calls().clear();
    StepTo({5, 0, 0});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(TriggerWorld, DisablingAColliderLeavesAtOnceAndReEnablingEntersAgain) {
    StepTo({0, 0, 0});
    Calls().clear();
    // The effect re-arming pattern: disable and enable in the same frame.
    zoneBox->SetEnabled(false);
    // No step has run since the collider was disabled: the exits come from SetEnabled itself.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"zone:Exit:mover", "mover:Exit:zone"}));
    zoneBox->SetEnabled(true);
    Calls().clear();
    // Disabling ended the contact, so this step reports an enter and not a stay, although nothing
    // has moved.
    world.Step(kStep);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"zone:Enter:mover", "mover:Enter:zone"}));
    Calls().clear();
    // Disabled for a whole step: no stay while away, enter on return.
    ball->SetEnabled(false);
    // Drops the exits that disabling the ball has just sent, so that the step is checked alone.
    Calls().clear();
    world.Step(kStep);
    EXPECT_TRUE(Calls().empty());
    ball->SetEnabled(true);
    world.Step(kStep);
    EXPECT_EQ(Count("zone:Enter:mover"), 1);
}

TEST_F(TriggerWorld, DeactivationAndDestructionTellOnlyTheOtherSide) {
    StepTo({0, 0, 0});
    Calls().clear();
    mover->SetActive(false);
    // A deactivated object does not hear its own exit; the zone, still active, does.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"zone:Exit:mover"}));
    Calls().clear();
    world.Step(kStep);
    EXPECT_TRUE(Calls().empty());
    mover->SetActive(true);
    world.Step(kStep);
    EXPECT_EQ(Count("zone:Enter:mover"), 1);
    Calls().clear();
    world.Destroy(mover);
    world.Step(kStep);  // still there for this step; the destruction point sends the exit
    // The step may log stays before the exit, so only the last entry is compared. The ASSERT comes
    // first because back() needs a non-empty log.
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().back(), "zone:Exit:mover");
    EXPECT_EQ(Count("mover:Exit:zone"), 0);
    Calls().clear();
    world.Step(kStep);
    EXPECT_TRUE(Calls().empty());
}

// Counts the stays it hears. Far larger than a Listener, so the heap cannot hand it the
// block of a Listener just freed: a stale pointer to that one would then reach this one and
// hide the fault.
class StayCounter : public Component {
public:
    int stays = 0;
    unsigned char room[2048] = {};
    void OnTriggerStay(Collider&) override { ++stays; }
};

TEST_F(TriggerWorld, AHandlerSwappedInAFrameWithoutAFixedStepHearsTheNextStays) {
    StepTo({0, 0, 0});
    world.Step(kStep);
    ASSERT_EQ(Count("zone:Stay:mover"), 1);
    // The zone's handler goes and another comes between two fixed steps: the object has as
    // many components as before, and the freed one must not be called.
    world.Destroy(zone->GetComponent<Listener>());
    world.Step(kStep / 4);  // a short frame: no fixed step, the destruction point frees it
    auto* counter = zone->AddComponent<StayCounter>();
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_EQ(counter->stays, 2);
    EXPECT_EQ(Count("zone:Stay:mover"), 1);  // nothing through the freed listener
    EXPECT_EQ(Count("mover:Stay:zone"), 3);
}

TEST_F(TriggerWorld, TriggerFlagSetAfterCreationCounts) {
    // Units make their capsule a trigger after it was created and registered.
    GameObject* unit = Make(world, "unit", {0, 0, 0});
    auto* cap = unit->AddComponent<CapsuleCollider>();
    AddKinematic(unit);
    unit->AddComponent<Listener>();
    GameObject* wall = Make(world, "wall", {0.6f, 0, 0});
    AddBox(wall, {0.5f, 3, 3});
    world.Step(kStep);
    EXPECT_EQ(Count("wall:Enter:unit"), 0);  // solid kinematic vs solid static: no call
    // Only the flag changes and nothing moves, so the next step has to read the flag afresh to
    // turn the overlap into a trigger contact.
    cap->isTrigger = true;
    world.Step(kStep);
    EXPECT_EQ(Count("unit:Enter:wall"), 1);
}

TEST(TriggerRules, WhichPairsReport) {
    struct Case {
        const char* what;
        bool aTrigger, aBody, aKinematic;
        bool bTrigger, bBody, bKinematic;
        const char* expected;  // call seen by "a" on the first overlapping step, or ""
    };
    // In these rows a trigger call needs a trigger on at least one side and a body on at least one
    // side. Two solids report only when one of them is dynamic, and then as a collision.
    const Case cases[] = {
        {"static trigger, static solid", true, false, false, false, false, false, ""},
        {"static trigger, static trigger", true, false, false, true, false, false, ""},
        {"static trigger, kinematic solid", true, false, false, false, true, true, "a:Enter:b"},
        {"kinematic trigger, static solid", true, true, true, false, false, false, "a:Enter:b"},
        {"kinematic trigger, kinematic trigger", true, true, true, true, true, true, "a:Enter:b"},
        {"kinematic solid, static solid", false, true, true, false, false, false, ""},
        {"kinematic solid, kinematic solid", false, true, true, false, true, true, ""},
        {"dynamic solid, static solid", false, true, false, false, false, false, "a:Collide:b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls().clear();
        // A fresh world for each row keeps the boxes of earlier rows out of the contacts.
        World world;
        auto build = [&](const char* name, Vec3 p, bool trig, bool body, bool kin) {
            GameObject* o = Make(world, name, p);
            AddBox(o, {1, 1, 1}, trig);
            if (body) {
                auto* rb = o->AddComponent<Rigidbody>();
                rb->isKinematic = kin;
                // Without gravity the dynamic box does not fall, so the overlap of 0.5 between the
                // unit boxes comes from placement alone.
                rb->useGravity = false;
            }
            o->AddComponent<Listener>();
        };
        build("a", {0, 0, 0}, c.aTrigger, c.aBody, c.aKinematic);
        build("b", {0.5f, 0, 0}, c.bTrigger, c.bBody, c.bKinematic);
        world.Step(kStep);
        if (*c.expected) {
            ASSERT_FALSE(Calls().empty());
            // Both objects listen, so b may add its own entry; a was built first and is expected
            // to be told first.
            EXPECT_EQ(Calls().front(), c.expected);
        } else {
            EXPECT_TRUE(Calls().empty());
        }
    }
}

// The box lies wholly inside the sphere (its corners are 0.87 from the centre, the radius is 1),
// and with two triggers and a body the pair would report if it belonged to two objects.
TEST(TriggerRules, CollidersOfOneObjectNeverPair) {
    Calls().clear();
    World world;
    GameObject* u = Make(world, "u", {0, 0, 0});
    AddBox(u, {1, 1, 1}, true);
    AddSphere(u, 1.0f, true);
    AddKinematic(u);
    u->AddComponent<Listener>();
    world.Step(kStep);
    EXPECT_TRUE(Calls().empty());
}

// Records the order of enter calls as seen by the mover, and disables a later zone from
// inside an earlier zone's call.
class Disabler : public Component {
public:
    // Borrowed, not owned. While it is null the enter call does nothing.
    Collider* victim = nullptr;
    void OnTriggerEnter(Collider&) override {
        if (victim) victim->SetEnabled(false);
    }
};

TEST(TriggerRules, CallsFollowCreationOrderAndSkipPairsDisabledEarlierInTheStep) {
    Calls().clear();
    World world;
    GameObject* mover = Make(world, "mover", {10, 0, 0});
    AddSphere(mover, 0.5f);
    AddKinematic(mover);
    mover->AddComponent<Listener>();
    // Created in the order z1, z2, z3, z4, but placed in a different order.
    std::vector<Collider*> zones;
    // All four boxes contain x = 0, where the mover will be put. Sorting by position would give
    // z2, z4, z3, z1, so the expected order can only come from creation.
    const float xs[] = {0.2f, -0.2f, 0.1f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        GameObject* z = Make(world, std::string("z").append(std::to_string(i + 1)), {xs[i], 0, 0});
        zones.push_back(AddBox(z, {1, 1, 1}, true));
    }
    // z2's enter disables z4 before z4's turn.
    zones[1]->gameObject().AddComponent<Disabler>()->victim = zones[3];
    mover->transform().SetPosition({0, 0, 0});
    world.Step(kStep);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"mover:Enter:z1", "mover:Enter:z2", "mover:Enter:z3"}));
    // z4 was disabled before its turn, so it must not be kept as a touching pair either.
    EXPECT_EQ(world.System<PhysicsSystem>().touchingPairCount(), 3u);
}

TEST(TriggerRules, ColliderOnAChildOfABodyBelongsToTheBody) {
    Calls().clear();
    World world;
    GameObject* body = Make(world, "body", {0, 0, 0});
    AddKinematic(body);
    GameObject* hand = Make(world, "hand", {0, 0, 0});
    hand->transform().SetParent(&body->transform(), false);
    hand->transform().SetLocalPosition({3, 0, 0});
    AddSphere(hand, 0.5f, true);
    // The listener sits on the child that owns the collider, not on the parent that owns the body.
    hand->AddComponent<Listener>();
    GameObject* post = Make(world, "post", {3.2f, 0, 0});
    AddBox(post, {1, 1, 1});
    // The sphere spans x from 2.5 to 3.5 and the post from 2.7 to 3.7, so they overlap. Neither
    // has a body of its own; the parent's body is what lets the pair report.
    world.Step(kStep);
    EXPECT_EQ(Count("hand:Enter:post"), 1);
    body->transform().SetPosition({0, 0, 5});  // the child follows its parent
    world.Step(kStep);
    EXPECT_EQ(Count("hand:Exit:post"), 1);
}

}  // namespace
