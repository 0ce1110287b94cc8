/*
 * Checks the life of a particle emitter: how many particles it holds, when it stops, where
 * particles start and how they age. The fixture adds the emitter to an inactive object, a test
 * sets its fields, and Start then activates the object so that play begins with those settings.
 * Time normally reaches the emitter through the test world's steps. The last test compares drawn
 * and undrawn worlds frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    // Call this once the fields are set; what a test changes before it applies from the first
    // emitted particle.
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
    // One second at this rate asks for 1000 particles and none dies within it, so only the maximum
    // can hold the count at 30.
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
    // Past the 0.5 s duration, emission has ended, but particles born near the end live 0.3 s
    // more. The emitter is therefore no longer playing yet still alive; the next 0.5 s outlasts
    // them all.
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
    // 2.5 s at 100 per second is 250. The lifetime and maximum are set far above that, so neither
    // deaths nor the cap can hide particles lost at a cycle's end; the margin of 1 allows for
    // rounding.
    EXPECT_NEAR(e->particleCount(), 250, 1);
    EXPECT_TRUE(e->isPlaying());
}

TEST_F(EmitterTest, ParticlesStartInsideTheArc) {
    e->rate = 500;
    e->lifetime = 10;
    e->maxParticles = 200;
    e->radius = 2;
    e->arc = 90;  // from +z towards +x
    // Without speed the particles stay where they were born, so their start positions can still be
    // checked after half a second.
    e->speed = 0;
    Start();
    tw.Step(0.5f);
    // Keeps the loop below from passing on an empty or nearly empty list.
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
    // Changed while playing, and checked only after the restart: the count must then stop at 3,
    // not at the earlier 5.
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
    // A hand-made particle at age 1 of 2 is exactly halfway, so size is 0.75 between 1 and 0.5,
    // alpha falls to 0.5 and blue rises to 0.5.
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
    // Frames still run here; only scaled time stands still, so nothing may be emitted, aged or
    // moved.
    tw.Frames(30);
    EXPECT_EQ(e->particleCount(), n);
    EXPECT_EQ(e->particles().front().position, first);
}

// A world nothing draws makes no particles, yet every emitter's play state follows the
// same cycles as in a drawn one (one-shot emitters stop at the same frame).
TEST(UndrawnEmitterTest, KeepsThePlayStateOfADrawnOneWithoutParticles) {
    struct Case {
        bool loop;
        float duration;
        int burst;
    };
    struct Frame {
        bool playing;
        float cycleTime;
        int particles;
    };
    // The second case has no burst, so its particles can come only from the rate: 30 per second
    // over 0.05 s is about one and a half.
    const Case cases[] = {{false, 0.5f, 5}, {false, 0.05f, 0}, {true, 0.1f, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << k.loop << ", duration " << k.duration);
        // One world at a time: a component joins the current world's systems.
        auto run = [&](bool drawn) {
            testing_support::TestWorld tw;
            tw.world.SetDrawn(drawn);
            GameObject* o = tw.world.CreateObject("fx");
            o->SetActive(false);
            auto* e = o->AddComponent<ParticleEmitter>();
            e->loop = k.loop;
            e->duration = k.duration;
            e->burst = k.burst;
            e->rate = 30;
            e->maxParticles = 100;
            o->SetActive(true);
            std::vector<Frame> frames;
            for (int i = 0; i < 60; ++i) {
                tw.Frames(1);
                frames.push_back({e->isPlaying(), e->cycleTime(), e->particleCount()});
            }
            return frames;
        };
        // The first run ends, and its world is destroyed, before the second begins; the
        // initializers in one declaration run in order.
        const std::vector<Frame> drawn = run(true), undrawn = run(false);
        int most = 0;
        bool stopped = false;
        for (size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i].playing, undrawn[i].playing) << "frame " << i;
            EXPECT_FLOAT_EQ(drawn[i].cycleTime, undrawn[i].cycleTime) << "frame " << i;
            EXPECT_EQ(undrawn[i].particles, 0) << "frame " << i;
            most = std::max(most, drawn[i].particles);
            stopped = stopped || !drawn[i].playing;
        }
        // Shows that the drawn run did emit, without which the zero counts of the undrawn run
        // would prove nothing.
        EXPECT_GT(most, 0);
        // Within the 60 frames a one-shot emitter must have stopped at some point and a looping
        // one never.
        EXPECT_EQ(stopped, !k.loop);
    }
}
