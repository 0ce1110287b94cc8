/*
 * Steps balls of radius 0.25 above a static floor and checks where gravity, frozen axes and the
 * kinematic flag leave them. Each ball carries a Listener, so contacts land in the shared log,
 * which the fixture clears before every test.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/PhysicsSystem.h"

using namespace platform;
using namespace physics_test;

namespace {

struct FloorWorld : ::testing::Test {
    World world;
    void SetUp() override {
        Calls().clear();
        GameObject* floor = Make(world, "floor", {0, -0.5f, 0});
        AddBox(floor, {20, 1, 20});  // top face at y = 0
    }
    GameObject* Ball(Vec3 at, uint8_t constraints, bool kinematic = false) {
        GameObject* o = Make(world, "ball", at);
        AddSphere(o, 0.25f);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->constraints = constraints;
        rb->isKinematic = kinematic;
        o->AddComponent<Listener>();
        return o;
    }
};

TEST_F(FloorWorld, GravityBodyFallsAndRestsOnTheFloorWithOneCollisionEnter) {
    GameObject* ball = Ball({0, 3, 0}, Rigidbody::FreezeNone);
    world.Step(0.02f);
    EXPECT_LT(ball->transform().position().y, 3.0f);
    // Four more simulated seconds let the ball land and settle with its centre one radius above
    // the floor. The single logged collision shows that resting contact does not enter again.
    for (int i = 0; i < 200; ++i) world.Step(0.02f);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(Count("ball:Collide:floor"), 1);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity.y, 0.0f, 0.25f);
}

TEST_F(FloorWorld, FrozenHeightAndKinematicBodiesDoNotFall) {
    GameObject* coin = Ball({0, 0.8f, 0}, Rigidbody::FreezePositionY);
    GameObject* held = Ball({2, 0.8f, 0}, Rigidbody::FreezeNone, true);
    // At 1 unit per second, 50 steps of 0.02 move the coin to x = 1. Its underside stays 0.55
    // above the floor, so no contact holds it up.
    coin->GetComponent<Rigidbody>()->velocity = {1, 0, 0};
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_FLOAT_EQ(coin->transform().position().y, 0.8f);
    EXPECT_NEAR(coin->transform().position().x, 1.0f, 1e-3f);  // still slides along x
    EXPECT_FLOAT_EQ(held->transform().position().y, 0.8f);
}

}  // namespace
