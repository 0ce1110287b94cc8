/*
 * Drives Animator components frame by frame through World::Step and checks which clip events reach
 * the components on the same object, in what order, and where the playing state's time ends up.
 * Static registration makes the event names known, the fixture then loads the "basic" content, and
 * each test builds an actor, sets parameters or plays a state, steps the world and reads the log.
 * The later groups change things from inside event handlers, swap clips through override tables,
 * and call the dispatcher directly. The asset store, the event registry and the time scale are
 * global, while the world is new for each test.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Time.h"

using namespace platform;
using namespace anim_test;
using Strings = std::vector<std::string>;

namespace {

// Runs during static initialisation, so the event names are known before any test loads content
// that mentions them. The && chain stops at the first call that yields false and would leave the
// later names unregistered. "Shout" is declared without a handler, so it counts as known but can
// only be received through OnAnimationEvent.
[[maybe_unused]] const bool kHandlers =
    AnimationEvents::Register<EventLog>("Hit", &EventLog::Hit) &&
    AnimationEvents::Register<EventLog>("Ping", &EventLog::Ping) &&
    AnimationEvents::Declare("Shout");

class AnimatorTest : public testing::Test {
protected:
    // Loads before the test body, because MakeActor looks its controller up by name in the store.
    void SetUp() override { LoadFixture("basic"); }
    World world;
};

// ---------------------------------------------------------------- event crossings

struct CrossingCase {
    const char* name;
    float moveSpeed;  // the idle state's speed parameter
    float frameDelta;
    int frames;
    friend void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }
};

// Uses WithParamInterface beside AnimatorTest because TestWithParam derives from testing::Test
// itself, which would give the class two such bases.
class EventCrossingTest : public AnimatorTest, public testing::WithParamInterface<CrossingCase> {};

TEST_P(EventCrossingTest, EachCrossingFiresOnceInOrder) {
    const CrossingCase& c = GetParam();
    Actor a = MakeActor(world, "basic");
    // Set before the first frame, so the whole run plays at this speed.
    a.anim->SetFloat("moveSpeed", c.moveSpeed);
    RunFrames(world, c.frameDelta, c.frames);
    // 2.5 s of clip time through a 1 s loop with events at 0, 0.3 and 0.7.
    EXPECT_EQ(a.events->log, (Strings{"a", "b", "c", "a", "b", "c", "a", "b"}));
    // Normalized time keeps counting over loops: 2.5 means two full loops and a half, not 0.5. The
    // first two loops log a b c each, and the third logs a at 2.0 and b at 2.3. The tolerance
    // leaves room for rounding summed over up to 150 frames.
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 2.5f, 1e-3f);
    EXPECT_TRUE(a.anim->IsInState("idle"));
}

// In each row speed * frameDelta * frames is 2.5, for example 2 * (1/60) * 75 or 2 * 1.25 * 1, so
// one expected log fits them all. Keep that product when adding a row. The single-frame rows check
// that a step longer than the clip still reports every crossing.
INSTANTIATE_TEST_SUITE_P(Speeds, EventCrossingTest,
                         testing::Values(CrossingCase{"speed1", 1.0f, 1.0f / 60.0f, 150},
                                         CrossingCase{"speed2", 2.0f, 1.0f / 60.0f, 75},
                                         CrossingCase{"jumpOverTwoLoops", 1.0f, 2.5f, 1},
                                         CrossingCase{"jumpAtDoubleSpeed", 2.0f, 1.25f, 1},
                                         CrossingCase{"tenthSteps", 1.0f, 0.1f, 25}),
                         [](const testing::TestParamInfo<CrossingCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(AnimatorTest, NonLoopingStateStopsAtOneAndItsLastEventFiresOnce) {
    Actor a = MakeActor(world, "basic");
    ASSERT_TRUE(a.anim->Play("pose"));
    // 90 frames of 1/30 s make 3 s, well past the end of the clip. The time has to stay at 1 and
    // "end" must not fire again in the frames that follow.
    RunFrames(world, 1.0f / 30.0f, 90);
    EXPECT_EQ(a.events->log, (Strings{"mid", "end"}));
    EXPECT_FLOAT_EQ(a.anim->GetNormalizedTime(), 1.0f);
    EXPECT_TRUE(a.anim->IsInState("pose"));
}

TEST_F(AnimatorTest, ExitTimeSplitsTheFrameBetweenTheTwoStates) {
    Actor a = MakeActor(world, "basic");
    a.anim->Play("finish");
    world.Step(0.75f);  // 0.5 s to the end of "finish", 0.25 s into "idle"
    // The 0.25 s left over is spent in "idle" within the same frame: its event at 0 fires on
    // entry, while the one at 0.3 is not reached yet.
    EXPECT_EQ(a.events->log, (Strings{"mid", "end", "a"}));
    EXPECT_TRUE(a.anim->IsInState("idle"));
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndResumingGoesOnFromTheSameTime) {
    Actor a = MakeActor(world, "basic");
    a.anim->SetFloat("moveSpeed", 0.0f);
    RunFrames(world, 0.1f, 3);  // frozen at the entry: its event fires once, time stays
    EXPECT_EQ(a.events->log, (Strings{"a"}));
    EXPECT_FLOAT_EQ(a.anim->GetNormalizedTime(), 0.0f);
    a.anim->SetFloat("moveSpeed", 1.0f);
    // Goes from 0 to 0.5 and crosses 0.3. The event at 0 already fired on entry, so leaving that
    // time must not fire it a second time.
    world.Step(0.5f);
    EXPECT_EQ(a.events->log, (Strings{"a", "b"}));
    a.anim->SetFloat("moveSpeed", 0.0f);
    // Two seconds of frames at speed 0. The tight tolerance below holds because a frozen state
    // adds nothing to its time.
    RunFrames(world, 1.0f / 60.0f, 120);
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 0.5f, 1e-6f);
    EXPECT_EQ(a.events->log.size(), 2u);
    a.anim->SetFloat("moveSpeed", 1.0f);
    // From 0.5 to 0.75, which crosses the event at 0.7.
    world.Step(0.25f);
    EXPECT_EQ(a.events->log, (Strings{"a", "b", "c"}));
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, AtTimeScaleZeroNothingMoves) {
    Actor a = MakeActor(world, "basic");
    world.Step(0.2f);
    Time::SetTimeScale(0.0f);
    RunFrames(world, 0.1f, 30);
    // Read while the scale is still 0, so the value shows what the 30 stopped frames left behind.
    float frozen = a.anim->GetNormalizedTime();
    // The scale is static and outlives this test, so it goes back to 1 before the checks;
    // otherwise the tests after this one would run frozen.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(frozen, 0.2f, 1e-5f);
    EXPECT_EQ(a.events->log, (Strings{"a"}));
}

TEST_F(AnimatorTest, AnimatorSpeedFieldScalesEveryState) {
    Actor a = MakeActor(world, "basic");
    // Multiplies with the state's own speed: 1 s * 0.5 * moveSpeed 1 gives 0.5 s of clip time,
    // enough for the events at 0 and 0.3 but not for 0.7.
    a.anim->speed = 0.5f;
    world.Step(1.0f);
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 0.5f, 1e-5f);
    EXPECT_EQ(a.events->log, (Strings{"a", "b"}));
}

// ---------------------------------------------------------------- transitions

TEST_F(AnimatorTest, TriggerRestartsTheStateAlreadyPlayingOnce) {
    Actor a = MakeActor(world, "basic");
    a.anim->Play("attack");
    world.Step(0.4f);
    EXPECT_EQ(a.events->log, (Strings{"swing1"}));
    // The state is 0.4 s in. The transition is taken before the next frame's time is spent, so
    // after a 0.1 s step the time reads 0.1 and not 0.5.
    a.anim->SetTrigger("attack");
    world.Step(0.1f);
    EXPECT_TRUE(a.anim->IsInState("attack"));
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 0.1f, 1e-5f);
    EXPECT_FALSE(a.anim->IsTriggerSet("attack"));  // consumed by the transition
    // Takes the restarted state to 0.3, so "swing1" is crossed a second time.
    world.Step(0.2f);
    EXPECT_EQ(a.events->log, (Strings{"swing1", "swing1"}));
    // Without a new trigger it plays out and leaves through its exit time.
    world.Step(0.8f);
    EXPECT_EQ(a.events->log, (Strings{"swing1", "swing1", "swing2", "a"}));
    EXPECT_TRUE(a.anim->IsInState("idle"));
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    Actor a = MakeActor(world, "basic");
    a.anim->SetTrigger("attack");
    // Taken back before any frame could use it, so the next step has to stay in "idle".
    a.anim->ResetTrigger("attack");
    world.Step(0.1f);
    EXPECT_TRUE(a.anim->IsInState("idle"));
    a.anim->SetTrigger("attack");
    world.Step(0.1f);
    EXPECT_TRUE(a.anim->IsInState("attack"));
}

TEST_F(AnimatorTest, BoolTransitionsSwitchWithoutRestartingEveryFrame) {
    Actor a = MakeActor(world, "basic");
    a.anim->SetBool("run", true);
    RunFrames(world, 0.1f, 15);
    EXPECT_TRUE(a.anim->IsInState("run"));
    // 15 frames of 0.1 s add up to 1.5 only if the state was entered once. Going in again each
    // frame while "run" stays true would leave the time near 0.1.
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 1.5f, 1e-4f);
    a.anim->SetBool("run", false);
    world.Step(0.1f);
    EXPECT_TRUE(a.anim->IsInState("idle"));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnored) {
    Actor a = MakeActor(world, "basic");
    // Play reports failure by its return value and leaves the current state alone, both for an
    // unknown state and for a layer index the controller does not have.
    EXPECT_FALSE(a.anim->Play("nope"));
    EXPECT_FALSE(a.anim->Play("idle", 5));
    a.anim->SetBool("nope", true);
    a.anim->SetBool("moveSpeed", true);  // a float: not a bool
    EXPECT_FALSE(a.anim->GetBool("nope"));
    // The SetBool call on this float changed nothing: the value is still its default of 1.
    EXPECT_FLOAT_EQ(a.anim->GetFloat("moveSpeed"), 1.0f);
    EXPECT_EQ(a.anim->CurrentStateName(7), "");
    EXPECT_TRUE(a.anim->IsInState("idle"));
}

TEST_F(AnimatorTest, EmptyStateRunsAsOneSecond) {
    Actor a = MakeActor(world, "basic");
    a.anim->Play("empty");
    world.Step(0.25f);
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 0.25f, 1e-5f);
    // A state without a clip still advances, as 0.25 s gave 0.25 above. Code that asks for the
    // current clip must therefore expect null while a state is playing.
    EXPECT_EQ(a.anim->CurrentClip(), nullptr);
}

// ---------------------------------------------------------------- overrides

TEST_F(AnimatorTest, OverrideReplacesOneClipAndItsEvents) {
    Actor a = MakeActor(world, "basic");
    // The store owns this object, so the shared_ptr gets a deleter that does nothing; the default
    // one would delete an asset the store still holds.
    a.anim->SetOverrides(std::shared_ptr<const AnimatorOverrideController>(
        Assets::Get().Find<AnimatorOverrideController>("basicAlt"),
        [](const AnimatorOverrideController*) {}));
    a.anim->Play("attack");
    EXPECT_EQ(a.anim->CurrentClipName(), "alt");
    world.Step(1.5f);
    // The attack state's usual clip would have logged "swing1" by now. The replacement brings its
    // own events along with its length.
    EXPECT_EQ(a.events->log, (Strings{"alt"}));
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 0.75f, 1e-5f);  // the override's 2 s length
    a.anim->Play("idle");
    EXPECT_EQ(a.anim->CurrentClipName(), "loop3");
}

TEST_F(AnimatorTest, RuntimeTableMappedAfterInstallTakesEffectByStateName) {
    Actor a = MakeActor(world, "basic");
    auto table = AnimatorOverrideController::CreateOn(*a.anim);
    a.anim->SetOverrides(table);
    EXPECT_EQ(table->Get("attack")->name, "swing");  // no mapping yet: the controller's clip
    // The animator shares the table instead of copying it, so a mapping set after SetOverrides
    // still counts. This one is keyed by the state's name.
    table->Set("attack", Assets::Get().Find<AnimationClip>("alt"));
    a.anim->Play("attack");
    EXPECT_EQ(a.anim->CurrentClipName(), "alt");
    // A table made on top of this one carries its mappings.
    auto next = AnimatorOverrideController::CreateOn(*a.anim);
    EXPECT_EQ(next->Get("attack")->name, "alt");
    // The new table takes over the mappings but keeps the plain controller as its base, so tables
    // do not form a chain.
    EXPECT_EQ(next->base, a.anim->controller);
}

TEST_F(AnimatorTest, RemappingThePlayingStateKeepsItsTimeAndSwitchesEvents) {
    Actor a = MakeActor(world, "basic");
    auto table = AnimatorOverrideController::CreateOn(*a.anim);
    a.anim->SetOverrides(table);
    a.anim->Play("attack");
    world.Step(0.1f);
    // Keyed by clip name this time, while the state that uses the clip is already playing.
    table->Set("swing", Assets::Get().Find<AnimationClip>("alt"));
    world.Step(0.95f);  // 1.05 s into "alt": its event at 1.0, none of "swing"'s
    EXPECT_EQ(a.events->log, (Strings{"alt"}));
    EXPECT_TRUE(a.anim->IsInState("attack"));
    // The position is kept in seconds: 0.1 s + 0.95 s = 1.05 s, and 1.05 / 2 = 0.525. Keeping the
    // fraction instead would start from 0.2 s of the 2 s clip and end at 0.575.
    EXPECT_NEAR(a.anim->GetNormalizedTime(), 0.525f, 1e-5f);
}

TEST_F(AnimatorTest, OverrideControllerFieldFromATemplate) {
    // The template gives an override controller but no controller, so the animator has to find its
    // states through the override's base.
    Assets::Get().AddTemplates(Json::parse(R"([
        {"name": "Dummy", "components": [
            {"type": "Animator", "overrideController": "basicAlt", "speed": 2}]}])"),
                               "inline.json");
    GameObject* o = world.Instantiate(*Assets::Get().Load("Dummy"));
    auto* anim = o->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->runtimeController(), Assets::Get().Find<AnimatorController>("basic"));
    EXPECT_EQ(anim->overrides().get(), Assets::Get().Find<AnimatorOverrideController>("basicAlt"));
    anim->Play("attack");
    world.Step(0.5f);
    EXPECT_NEAR(anim->GetNormalizedTime(), 0.5f, 1e-5f);  // speed 2 over a 2 s clip
}

// ---------------------------------------------------------------- layers

TEST_F(AnimatorTest, ZeroWeightLayerPassesItsEventsBySilently) {
    Actor a = MakeActor(world, "basic");
    int run = a.anim->GetLayerIndex("Run Layer");
    ASSERT_EQ(run, 1);
    EXPECT_FLOAT_EQ(a.anim->GetLayerWeight(run), 0.0f);
    // Each layer has a current state of its own, so playing "pose" on the base layer below leaves
    // "legs" running here.
    EXPECT_EQ(a.anim->CurrentStateName(run), "legs");
    a.anim->Play("pose");
    world.Step(1.0f);  // legs crosses 0.5 at weight 0
    EXPECT_EQ(a.events->log, (Strings{"mid", "end"}));
    a.anim->SetLayerWeight(run, 1.0f);
    world.Step(0.6f);  // legs crosses 1.5: one event, the silent one is not replayed
    EXPECT_EQ(a.events->log, (Strings{"mid", "end", "legs"}));
    // Weights above 1 are cut to 1 rather than rejected.
    a.anim->SetLayerWeight(run, 3.0f);
    EXPECT_FLOAT_EQ(a.anim->GetLayerWeight(run), 1.0f);
}

// ---------------------------------------------------------------- re-entrancy

TEST_F(AnimatorTest, PlayFromAHandlerStopsTheOldStatesEvents) {
    Actor a = MakeActor(world, "basic");
    // The handler runs inside Step, while the animator is still working through the crossings of
    // this frame.
    a.events->onEvent = [&](const std::string& arg) {
        if (arg == "b") a.anim->Play("pose");
    };
    world.Step(2.5f);  // would cross a b c a b c a b in idle
    EXPECT_EQ(a.events->log, (Strings{"a", "b"}));
    EXPECT_TRUE(a.anim->IsInState("pose"));
    // The rest of the 2.5 s frame is dropped, not spent in the new state, so "pose" starts at 0
    // and reaches "mid" with the next frame.
    EXPECT_FLOAT_EQ(a.anim->GetNormalizedTime(), 0.0f);
    world.Step(0.3f);
    EXPECT_EQ(a.events->log, (Strings{"a", "b", "mid"}));
}

// A way to stop an animator and the matching way to start it again. stop is called from inside an
// event handler and resume between frames.
struct StopCase {
    const char* name;
    std::function<void(Actor&)> stop;
    std::function<void(Actor&)> resume;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};
class StopFromHandlerTest : public AnimatorTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopFromHandlerTest, NoFurtherEventsThenGoesOnFromTheSameTime) {
    Actor a = MakeActor(world, "basic");
    bool stopped = false;
    a.events->onEvent = [&](const std::string& arg) {
        // The flag limits stop to a single call, so a repeated "b" would show in the log instead
        // of stopping the animator again.
        if (arg == "b" && !stopped) {
            stopped = true;
            GetParam().stop(a);
        }
    };
    // Stops at 0.3, where "b" fired; the remaining 2.2 s of this frame must not be made up later.
    world.Step(2.5f);
    EXPECT_EQ(a.events->log, (Strings{"a", "b"}));
    RunFrames(world, 0.1f, 5);
    EXPECT_EQ(a.events->log.size(), 2u);
    GetParam().resume(a);
    world.Step(0.45f);  // from 0.3 to 0.75
    EXPECT_EQ(a.events->log, (Strings{"a", "b", "c"}));
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopFromHandlerTest,
    testing::Values(StopCase{"disableAnimator", [](Actor& a) { a.anim->SetEnabled(false); },
                             [](Actor& a) { a.anim->SetEnabled(true); }},
                    StopCase{"deactivateObject", [](Actor& a) { a.obj->SetActive(false); },
                             [](Actor& a) { a.obj->SetActive(true); }}),
    [](const testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

TEST_F(AnimatorTest, HandlerDestroyingTheObjectIsSafe) {
    Actor a = MakeActor(world, "basic");
    // a.obj dangles once the object is gone, whereas a Ref turns false, so the outcome is read
    // through the Ref.
    Ref<GameObject> ref(a.obj);
    a.events->onEvent = [&](const std::string&) { world.Destroy(a.obj); };
    world.Step(2.5f);
    EXPECT_FALSE(ref);
    // One more frame, in which the systems have to cope with an animator that no longer exists.
    world.Step(0.1f);
}

// ---------------------------------------------------------------- dispatch

class Shouter : public Component {
public:
    std::vector<std::string> heard;
    // Gets every event sent to the object, including those a registered handler on another
    // component took. The return value tells the dispatcher whether this component handled it,
    // here true for "Shout" alone.
    bool OnAnimationEvent(const std::string& function, const std::string& arg) override {
        heard.push_back(function + ":" + arg);
        return function == "Shout";
    }
};

TEST_F(AnimatorTest, DispatchReachesDerivedClassesAndFallsBackToOnAnimationEvent) {
    GameObject* o = world.CreateObject("o");
    auto* derived = o->AddComponent<DerivedLog>();
    auto* shouter = o->AddComponent<Shouter>();
    // The result counts handlers, not listeners. DerivedLog handles "Hit" through the registration
    // of its base class, and Shouter hears it but returns false, so the count is 1.
    EXPECT_EQ(AnimationEvents::Dispatch(*o, "Hit", "x"), 1);
    EXPECT_EQ(AnimationEvents::Dispatch(*o, "Ping", ""), 1);
    EXPECT_EQ(AnimationEvents::Dispatch(*o, "Shout", "y"), 1);
    EXPECT_EQ(derived->log, (Strings{"x", "ping"}));
    EXPECT_EQ(shouter->heard, (Strings{"Hit:x", "Ping:", "Shout:y"}));
    EXPECT_TRUE(AnimationEvents::IsKnown("Shout"));
    EXPECT_FALSE(AnimationEvents::IsKnown("Whisper"));
}

TEST_F(AnimatorTest, AnimatorsAdvanceInCreationOrder) {
    Strings order;
    Actor first = MakeActor(world, "basic");
    Actor second = MakeActor(world, "basic");
    first.events->onEvent = [&](const std::string&) { order.push_back("first"); };
    second.events->onEvent = [&](const std::string&) { order.push_back("second"); };
    first.anim->SetEnabled(false);  // re-enabling must not move it behind the second
    first.anim->SetEnabled(true);
    // A short step crosses just the event at time 0, so each actor adds one entry and the list
    // shows the order of updates.
    world.Step(0.01f);
    EXPECT_EQ(order, (Strings{"first", "second"}));
    // Disabling and enabling again must not list the first animator twice.
    EXPECT_EQ(world.System<AnimationSystem>().animators().size(), 2u);
}

TEST_F(AnimatorTest, AssigningAnotherControllerStartsItFresh) {
    Actor a = MakeActor(world, "basic");
    a.anim->SetFloat("moveSpeed", 3.0f);
    a.anim->Play("attack");
    // The new controller reuses the name "moveSpeed" with default 0.5, so a value of 3 carried
    // over from before would show.
    LoadText(R"({"clips": [{"name": "c", "length": 1, "loop": true}],
                 "controllers": [{"name": "other", "parameters": {"floats": {"moveSpeed": 0.5}},
                                  "states": [{"name": "stand", "clip": "c"}]}]})");
    a.anim->controller = Assets::Get().Find<AnimatorController>("other");
    // No frame runs between the assignment and these checks, so the getters have to notice the
    // changed controller field by themselves.
    EXPECT_EQ(a.anim->CurrentStateName(), "stand");
    EXPECT_FLOAT_EQ(a.anim->GetFloat("moveSpeed"), 0.5f);
    EXPECT_EQ(a.anim->GetLayerIndex("Base Layer"), 0);
}

}  // namespace
