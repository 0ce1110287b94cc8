#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/gfx/ParticleEmitter.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class EmitterTest : public ::testing::Test {
protected:
    EmitterTest() {
        obj = tw.world.CreateObject("fx");
        obj->SetActive(false);  // configure before it plays
        e = obj->AddComponent<ParticleEmitter>();
        e->seed = 7;
    }
    void Start() {
        e->Awake();  // reseed after setting the seed field
        obj->SetActive(true);
    }
    testing_support::TestWorld tw;
    GameObject* obj;
    ParticleEmitter* e;
};

}  // namespace

TEST_F(EmitterTest, NeverHoldsMoreThanTheMaximum) {
    e->rate = 1000;
    e->lifetime = 10;
    e->maxParticles = 30;
    Start();
    tw.Step(1.0f);
    EXPECT_EQ(e->particleCount(), 30);
    EXPECT_TRUE(e->isPlaying());
}

TEST_F(EmitterTest, OneShotStopsAfterItsDurationAndDiesWithItsParticles) {
    e->loop = false;
    e->duration = 0.5f;
    e->rate = 20;
    e->burst = 5;
    e->lifetime = 0.3f;
    e->maxParticles = 100;
    Start();
    tw.Frames(1);
    EXPECT_GE(e->particleCount(), 5);  // the burst
    tw.Step(0.6f);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_TRUE(e->isAlive());
    tw.Step(0.5f);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isAlive());
}

TEST_F(EmitterTest, LoopingEmitterKeepsItsRateAcrossLongFrames) {
    e->loop = true;
    e->duration = 0.1f;
    e->rate = 100;
    e->burst = 0;
    e->lifetime = 100;
    e->maxParticles = 1000;
    Start();
    // One long step spanning 25 cycles emits what 25 short ones would.
    e->Simulate(2.5f);
    EXPECT_NEAR(e->particleCount(), 250, 1);
    EXPECT_TRUE(e->isPlaying());
}

TEST_F(EmitterTest, ParticlesStartInsideTheArc) {
    e->rate = 500;
    e->lifetime = 10;
    e->maxParticles = 200;
    e->radius = 2;
    e->arc = 90;  // from +z towards +x
    e->speed = 0;
    Start();
    tw.Step(0.5f);
    ASSERT_GT(e->particleCount(), 50);
    for (const Particle& p : e->particles()) {
        EXPECT_NEAR(std::hypot(p.position.x, p.position.z), 2.0f, 1e-4f);
        EXPECT_GE(p.position.x, -1e-4f);
        EXPECT_GE(p.position.z, -1e-4f);
    }
}

TEST_F(EmitterTest, DeactivatingClearsAndReactivatingRestartsWithTheNewMaximum) {
    e->rate = 1000;
    e->lifetime = 10;
    e->maxParticles = 5;
    Start();
    tw.Step(0.2f);
    EXPECT_EQ(e->particleCount(), 5);
    e->maxParticles = 3;
    obj->SetActive(false);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
    obj->SetActive(true);
    tw.Step(0.2f);
    EXPECT_EQ(e->particleCount(), 3);
}

TEST_F(EmitterTest, SizeAndColourFollowTheAge) {
    e->size = 1;
    e->sizeEnd = 0.5f;
    e->color = {1, 0, 0, 1};
    e->colorEnd = {0, 0, 1, 0};
    Particle p;
    p.lifetime = 2;
    p.age = 1;
    EXPECT_FLOAT_EQ(e->SizeOf(p), 0.75f);
    EXPECT_FLOAT_EQ(e->ColorOf(p).a, 0.5f);
    EXPECT_FLOAT_EQ(e->ColorOf(p).b, 0.5f);
}

TEST_F(EmitterTest, TimeScaleZeroFreezesParticles) {
    e->rate = 50;
    e->lifetime = 1;
    e->maxParticles = 100;
    Start();
    tw.Step(0.3f);
    int n = e->particleCount();
    ASSERT_GT(n, 0);
    Vec3 first = e->particles().front().position;
    tw.world.clock().timeScale = 0;
    tw.Frames(30);
    EXPECT_EQ(e->particleCount(), n);
    EXPECT_EQ(e->particles().front().position, first);
}
