/*
 * Checks the world's timed work: calls scheduled by name, coroutines and fixed steps, all driven
 * by stepping a TestWorld by hand. Game time decides what is due, so the time scale slows or
 * freezes it while unscaled time runs on. Ticker supplies the callbacks and counters that most
 * tests read. Deactivating an object separates the two kinds of scheduling: named calls keep
 * running, coroutines are dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {
struct Ticker : Component {
    std::vector<double> at;  // game time seen by each call
    int once = 0;
    int frames = 0;
    bool routineDone = false;
    void Tick() { at.push_back(World::Current().clock().time); }
    void Once() { ++once; }
    void StopSelf() {
        Tick();
        // Cancelling goes by the name given when scheduling, so this works only if StopSelf was
        // scheduled as "Tick".
        if (at.size() == 2) CancelInvoke("Tick");
    }
    // Needs a full second of game time; `frames` moves at the halfway point.
    Routine WaitTwice() {
        co_await WaitForSeconds{0.5f};
        ++frames;
        co_await WaitForSeconds{0.5f};
        routineDone = true;
    }
    // Never finishes by itself, and counts once before its first wait.
    Routine EveryFrame() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
};
}  // namespace

TEST(Scheduling, RepeatingCallRunsOncePerPeriodEvenWhenAFrameSpansSeveral) {
    TestWorld t(1, 0.1f);
    auto* k = t.world.CreateObject("k")->AddComponent<Ticker>();
    k->InvokeRepeating("Tick", 0.03f, 0.03f, &Ticker::Tick);
    t.world.Step(0.1f);
    ASSERT_EQ(k->at.size(), 3u);  // due at 0.03, 0.06, 0.09
    t.world.Step(0.1f);
    // The next call is due at 0.21, past the end of this step at 0.2.
    EXPECT_EQ(k->at.size(), 6u);  // 0.12 .. 0.18
}

TEST(Scheduling, CallsRunInDueOrderAcrossComponents) {
    TestWorld t(1, 1.0f);
    std::vector<int> order;
    struct Tagged : Component {
        std::vector<int>* out;
        int id;
        void Run() { out->push_back(id); }
    };
    // All four fall due within one step of 1.0, so order must come from the due times. Ids 1 and 3
    // share 0.2 and test the tie.
    float delays[] = {0.5f, 0.2f, 0.7f, 0.2f};
    for (int i = 0; i < 4; ++i) {
        auto* c = t.world.CreateObject("c")->AddComponent<Tagged>();
        c->out = &order;
        c->id = i;
        c->Invoke("Run", delays[i], &Tagged::Run);
    }
    t.world.Step(1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));  // ties keep scheduling order
}

TEST(Scheduling, CancelByNameAllAndFromInsideTheCall) {
    TestWorld t;
    auto* k = t.world.CreateObject("k")->AddComponent<Ticker>();
    k->InvokeRepeating("Tick", 0.1f, 0.1f, &Ticker::StopSelf);
    k->Invoke("Once", 0.2f, &Ticker::Once);
    EXPECT_TRUE(k->IsInvoking("Tick"));
    EXPECT_TRUE(k->IsInvoking("Once"));
    t.Step(1.0f);
    EXPECT_EQ(k->at.size(), 2u) << "the call cancelled itself on its second run";
    EXPECT_EQ(k->once, 1);
    // Without a name this asks about any pending call: "Once" has fired and "Tick" has cancelled
    // itself.
    EXPECT_FALSE(k->IsInvoking());

    k->InvokeRepeating("Tick", 0.1f, 0.1f, &Ticker::Tick);
    k->Invoke("Once", 0.1f, &Ticker::Once);
    // Without a name it drops both calls before either is due, so the counts below stay at 2 and
    // 1.
    k->CancelInvoke();
    t.Step(1.0f);
    EXPECT_EQ(k->at.size(), 2u);
    EXPECT_EQ(k->once, 1);
}

TEST(Scheduling, CallsKeepRunningOnInactiveObjectsAndStopWithDestroy) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("k");
    auto* k = o->AddComponent<Ticker>();
    k->InvokeRepeating("Tick", 0.1f, 0.1f, &Ticker::Tick);
    o->SetActive(false);
    // Calls fall at 0.1 to 0.5; stopping midway to the sixth keeps rounding from changing the
    // count.
    t.Step(0.55f);
    EXPECT_EQ(k->at.size(), 5u);
    t.world.Destroy(o);
    t.Step(1.0f);  // must not call into the destroyed component
    EXPECT_EQ(t.world.pendingInvokeCount(), 0u);
}

TEST(Scheduling, TimeScaleZeroFreezesScaledTimeButNotUnscaled) {
    TestWorld t;
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    GameObject* o = t.world.CreateObject("k");
    auto* k = o->AddComponent<Ticker>();
    auto* f = o->AddComponent<Fixed>();
    k->Invoke("Once", 0.5f, &Ticker::Once);
    k->StartCoroutine(k->WaitTwice());
    // One step before the freeze, so game time stands at 0.02 and the fixed-step count has a
    // baseline.
    t.world.Step(0.02f);
    int stepsBefore = f->steps;
    Time::SetTimeScale(0);
    double unscaledBefore = t.world.clock().unscaledTime;
    // Three real seconds would be ample for the 0.5 call and both waits if they followed real
    // time.
    t.driver.RealSeconds(3.0f);
    EXPECT_EQ(k->once, 0);
    EXPECT_EQ(k->frames, 0);
    EXPECT_EQ(f->steps, stepsBefore) << "no fixed step at time scale 0";
    EXPECT_NEAR(t.world.clock().unscaledTime - unscaledBefore, 3.0, 0.02);
    EXPECT_NEAR(Time::time(), 0.02f, 1e-4f);
    Time::SetTimeScale(1);
    // The coroutine needs two waits of 0.5 in a row; the extra 0.1 covers waits that end only on a
    // frame boundary.
    t.Step(1.1f);
    EXPECT_EQ(k->once, 1);
    EXPECT_TRUE(k->routineDone);
}

TEST(Scheduling, FixedStepsFollowScaledTime) {
    TestWorld t(1, 0.1f);
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside FixedUpdate the delta is the fixed step, although the frame itself spans 0.1.
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        }
    };
    auto* f = t.world.CreateObject("f")->AddComponent<Fixed>();
    t.world.Step(0.1f);
    EXPECT_EQ(f->steps, 5);
    Time::SetTimeScale(0.5f);
    t.world.Step(0.1f);
    EXPECT_EQ(f->steps, 5 + 2);  // 0.05 s of game time: two steps, 0.01 carried over
    t.world.Step(0.1f);
    // The carried 0.01 plus this frame's 0.05 makes 0.06, which is three more steps.
    EXPECT_EQ(f->steps, 5 + 5);
}

TEST(Routines, StopOnDeactivationAndDestroy) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("k");
    auto* k = o->AddComponent<Ticker>();
    k->StartCoroutine(k->EveryFrame());
    EXPECT_EQ(k->frames, 1) << "runs to its first wait at once";
    t.Frames(3);
    // One count from the start plus one for each of the three frames.
    EXPECT_EQ(k->frames, 4);
    o->SetActive(false);
    t.Frames(3);
    EXPECT_EQ(k->frames, 4);
    // The coroutine is removed, not paused, so reactivating the object does not resume it and a
    // new one is started below.
    EXPECT_EQ(t.world.routineCount(), 0u);
    o->SetActive(true);
    // An empty Routine is refused with id 0, the same answer an inactive object gets.
    EXPECT_EQ(k->StartCoroutine(Routine{}), 0u);
    RoutineId id = k->StartCoroutine(k->EveryFrame());
    t.Frames(2);
    k->StopCoroutine(id);
    int seen = k->frames;
    t.Frames(2);
    EXPECT_EQ(k->frames, seen);
    k->StartCoroutine(k->EveryFrame());
    t.world.Destroy(o);
    // Lets the queued destruction happen; from here on k must not be read, so only the world's
    // count is checked.
    t.Frames(2);
    EXPECT_EQ(t.world.routineCount(), 0u);
}

TEST(Routines, RefusedOnInactiveObject) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("k");
    auto* k = o->AddComponent<Ticker>();
    o->SetActive(false);
    // The argument is evaluated before the refusal, so `frames` staying 0 also shows that calling
    // EveryFrame runs none of its body.
    EXPECT_EQ(k->StartCoroutine(k->EveryFrame()), 0u);
    EXPECT_EQ(k->frames, 0);
}
