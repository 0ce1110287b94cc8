#include <gtest/gtest.h>

#include "AnimTestKit.h"
#include "platform/anim/AnimationClip.h"
#include "platform/content/ContentError.h"

using namespace platform;
using namespace anim_test;

namespace {

TEST(AnimContent, FixtureLoadsWithSortedEventsInheritedClipsAndInlineClips) {
    LoadFixture("basic");
    const auto* loop3 = Assets::Get().Find<AnimationClip>("loop3");
    ASSERT_NE(loop3, nullptr);
    // The size checks are ASSERTs because the next lines index the vector; an EXPECT would carry
    // on and read past the end of a short one.
    ASSERT_EQ(loop3->events.size(), 3u);
    EXPECT_EQ(loop3->events[1].arg, "b");  // sorted by time whatever the file order
    EXPECT_TRUE(loop3->loop);
    const auto* tock = Assets::Get().Find<AnimationClip>("tock");
    ASSERT_NE(tock, nullptr);
    EXPECT_FLOAT_EQ(tock->length, 2.0f);
    EXPECT_TRUE(tock->loop);
    ASSERT_EQ(tock->events.size(), 1u);
    EXPECT_EQ(tock->events[0].function, "Ping");
    // A clip written inside a state gets a name made of controller, layer and state, so the clip
    // of state "legs" in layer "Run Layer" of "basic" can be found like a named one.
    EXPECT_NE(Assets::Get().Find<AnimationClip>("basic/Run Layer/legs"), nullptr);

    const auto* c = Assets::Get().Find<AnimatorController>("basic");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->layers.size(), 2u);
    EXPECT_EQ(c->layers[1].name, "Run Layer");
    EXPECT_FLOAT_EQ(c->layers[1].defaultWeight, 0.0f);
    const AnimatorLayer& base = c->layers[0];
    // defaultState is an index into the layer's own states vector, not a name or a pointer.
    EXPECT_EQ(base.states[base.defaultState].name, "idle");
    ASSERT_EQ(base.anyStateTransitions.size(), 1u);
    EXPECT_TRUE(base.anyStateTransitions[0].canTransitionToSelf);  // a trigger transition
    // FindState's result is used as a subscript with no check, so the fixture must keep a state
    // called "attack" in its first layer.
    const AnimatorState& attack = base.states[base.FindState("attack")];
    ASSERT_EQ(attack.transitions.size(), 1u);
    EXPECT_TRUE(attack.transitions[0].hasExitTime);
    // speedParameter indexes the parameters of the controller, which its layers share, so it is
    // looked up on c and not on the layer.
    EXPECT_EQ(c->parameters[attack.speedParameter].name, "attackSpeed");
    const auto* alt = Assets::Get().Find<AnimatorOverrideController>("basicAlt");
    ASSERT_NE(alt, nullptr);
    // Compares addresses: the override refers to the very controller object in the store, not to a
    // copy of it.
    EXPECT_EQ(alt->base, c);
    // Get takes a clip name or a state name. "swing" is a clip and comes back replaced by "alt",
    // while "idle" is a state and still resolves to "loop3".
    EXPECT_EQ(alt->Get("swing")->name, "alt");
    EXPECT_EQ(alt->Get("idle")->name, "loop3");
}

TEST(AnimContent, ShorthandControllerAndConditionsOnFloats) {
    // This controller has no "layers" key: its states and transitions stand directly on the
    // controller and must end up in a single implied layer. The one transition lists three
    // conditions, and the two frames below show that all of them have to hold.
    LoadText(R"({
      "controllers": [{
        "name": "c",
        "parameters": {"bools": {"run": true}, "floats": {"s": 0.5}},
        "defaultState": "b",
        "states": [{"name": "a", "clip": {"length": 1}}, {"name": "b", "clip": {"length": 1, "loop": true}}],
        "transitions": [{"from": "b", "to": "a", "conditions": ["run", "s > 0.6", "s < 2"]}]
      }]})");
    const auto* c = Assets::Get().Find<AnimatorController>("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->layers[0].name, "Base Layer");
    // "b" is the second state in the list, so the name resolves to index 1. A default of 0 would
    // mean the key was ignored.
    EXPECT_EQ(c->layers[0].defaultState, 1);
    // In the object form of "bools" the value is the parameter's default, so "run" starts out true
    // and the test never has to set it.
    EXPECT_TRUE(c->parameters[0].defaultBool);
    // In the shorthand form the generated clip name has no layer part: "c/a" rather than "c/Base
    // Layer/a".
    EXPECT_NE(Assets::Get().Find<AnimationClip>("c/a"), nullptr);

    World world;
    GameObject* o = world.CreateObject("o");
    auto* anim = o->AddComponent<Animator>();
    anim->controller = c;
    world.Step(0.1f);
    EXPECT_TRUE(anim->IsInState("b"));  // s = 0.5 is not above 0.6
    // Now run is true, 0.7 > 0.6 and 0.7 < 2, so the next frame takes the transition. In the first
    // frame two of the three already held, which was not enough.
    anim->SetFloat("s", 0.7f);
    world.Step(0.1f);
    EXPECT_TRUE(anim->IsInState("a"));
}

// One broken document and the error it must cause. Each document is meant to hold a single
// mistake, since only the first error thrown can be checked.
struct BadCase {
    // Also becomes part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    const char* json;
    const char* field;     // the field the error must name
    const char* expected;  // a piece of the explanation
    // Found by GoogleTest through argument-dependent lookup; without it a failing case would be
    // printed as raw bytes instead of by name.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class AnimContentErrors : public testing::TestWithParam<BadCase> {};

TEST_P(AnimContentErrors, NameFileAndField) {
    const BadCase& c = GetParam();
    // A try block instead of EXPECT_THROW, because the contents of the exception are checked and
    // not just its type.
    try {
        LoadText(c.json, "bad.json");
        FAIL() << "no ContentError";
    } catch (const ContentError& e) {
        // The reported path is relative to the loaded folder: LoadText puts the file under "anim",
        // and the temporary directory in front of it must not show up.
        EXPECT_EQ(e.file(), "anim/bad.json");
        // The field path must match in full, while the explanation below is searched for a
        // fragment, so its wording can change around that piece.
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
}

// One controller skeleton for the controller cases: parameters run (bool), s (float),
// go (trigger); states idle and walk.
#define CTRL(STATES, TRANSITIONS)                                                               \
    R"({"clips": [{"name": "k", "length": 1}], "controllers": [{"name": "c", )"                 \
    R"("parameters": {"bools": ["run"], "floats": {"s": 1}, "triggers": ["go"]}, )"             \
    R"("layers": [{"name": "Base Layer", "states": )" STATES R"(, "transitions": )" TRANSITIONS \
    R"(}]}]})"
// Has to stay a string literal, because CTRL builds its document by joining adjacent literals.
// Both states use clip "k", which is 1 s long and has no loop flag; the case with exitTime 2
// relies on that to get the "does not loop" error.
#define TWO_STATES R"([{"name": "idle", "clip": "k"}, {"name": "walk", "clip": "k"}])"

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimContentErrors,
    testing::Values(
        BadCase{"unknownEventFunction",
                R"({"clips": [{"name": "x", "length": 1, "events": [[0.5, "Tuch", "left"]]}]})",
                "clips[0].events[0][1]", "\"Tuch\" is unknown"},
        BadCase{
            "unknownEventFunctionLongForm",
            R"({"clips": [{"name": "x", "length": 1, "events": [{"time": 0.1, "function": "Nope"}]}]})",
            "clips[0].events[0].function", "\"Nope\" is unknown"},
        BadCase{"eventAfterTheEnd",
                R"({"clips": [{"name": "x", "length": 1, "events": [[1.5, "Hit"]]}]})",
                "clips[0].events[0].time", "within the clip's length"},
        BadCase{
            "lengthBeyondAFloat",
            R"({"clips": [{"name": "x", "length": 1e39, "loop": true, "events": [[1.5, "Hit"]]}]})",
            "clips[0].length", "a clip length in seconds > 0"},
        BadCase{
            "lengthThatRoundsToZero",
            R"({"clips": [{"name": "x", "length": 1e-50, "loop": true, "events": [[0, "Hit"]]}]})",
            "clips[0].length", "a clip length in seconds > 0"},
        BadCase{"missingLength", R"({"clips": [{"name": "x", "loop": true}]})", "clips[0].length",
                "length"},
        BadCase{"unknownClipKey", R"({"clips": [{"name": "x", "length": 1, "lenght": 2}]})",
                "clips[0].lenght", "no such field"},
        BadCase{"unknownBaseClip", R"({"clips": [{"name": "x", "base": "y"}]})", "clips[0].base",
                "\"y\" not found"},
        BadCase{"duplicateClip",
                R"({"clips": [{"name": "x", "length": 1}, {"name": "x", "length": 2}]})",
                "clips[1].name", "unique"},
        BadCase{"unknownTopLevelKey", R"({"clip": []})", "clip", "no such field"},
        BadCase{"transitionToUnknownState",
                CTRL(TWO_STATES, R"([{"from": "idle", "to": "rnu", "conditions": ["run"]}])"),
                "controllers[0].layers[0].transitions[0].to", "\"rnu\" is not one"},
        BadCase{"transitionFromUnknownState",
                CTRL(TWO_STATES, R"([{"from": "idel", "to": "walk", "conditions": ["run"]}])"),
                "controllers[0].layers[0].transitions[0].from", "\"idel\" is not one"},
        BadCase{
            "conditionOnUnknownParameter",
            CTRL(TWO_STATES, R"([{"from": "idle", "to": "walk", "conditions": ["run", "fly"]}])"),
            "controllers[0].layers[0].transitions[0].conditions[1]", "\"fly\""},
        BadCase{"floatWithoutComparison",
                CTRL(TWO_STATES, R"([{"from": "idle", "to": "walk", "conditions": ["s"]}])"),
                "controllers[0].layers[0].transitions[0].conditions[0]", "comparison"},
        BadCase{"boolCompared",
                CTRL(TWO_STATES, R"([{"from": "idle", "to": "walk", "conditions": ["run > 1"]}])"),
                "controllers[0].layers[0].transitions[0].conditions[0]", "not a float"},
        BadCase{"badNumber",
                CTRL(TWO_STATES, R"([{"from": "idle", "to": "walk", "conditions": ["s > fast"]}])"),
                "controllers[0].layers[0].transitions[0].conditions[0]", "a number"},
        BadCase{"negatedTrigger",
                CTRL(TWO_STATES, R"([{"from": "idle", "to": "walk", "conditions": ["!go"]}])"),
                "controllers[0].layers[0].transitions[0].conditions[0]", "trigger"},
        BadCase{"transitionWithNothingToWaitFor",
                CTRL(TWO_STATES, R"([{"from": "idle", "to": "walk"}])"),
                "controllers[0].layers[0].transitions[0]", "conditions or an exit time"},
        BadCase{"exitTimeFromAny",
                CTRL(TWO_STATES, R"([{"from": "any", "to": "walk", "exitTime": 1}])"),
                "controllers[0].layers[0].transitions[0].exitTime", "\"any\""},
        BadCase{"exitTimePastTheEndOfANonLoopingState",
                CTRL(TWO_STATES, R"([{"from": "idle", "to": "walk", "exitTime": 2}])"),
                "controllers[0].layers[0].transitions[0].exitTime", "does not loop"},
        BadCase{"unknownTransitionKey",
                CTRL(TWO_STATES, R"([{"from": "idle", "to": "walk", "exit": 1}])"),
                "controllers[0].layers[0].transitions[0].exit", "no such field"},
        BadCase{"stateWithUnknownClip", CTRL(R"([{"name": "idle", "clip": "kk"}])", "[]"),
                "controllers[0].layers[0].states[0].clip", "\"kk\" not found"},
        BadCase{"duplicateState", CTRL(R"([{"name": "idle"}, {"name": "idle"}])", "[]"),
                "controllers[0].layers[0].states[1].name", "repeats"},
        BadCase{"speedParameterNotAFloat",
                CTRL(R"([{"name": "idle", "speedParameter": "run"}])", "[]"),
                "controllers[0].layers[0].states[0].speedParameter", "float parameter"},
        BadCase{"negativeSpeed", CTRL(R"([{"name": "idle", "speed": -1}])", "[]"),
                "controllers[0].layers[0].states[0].speed", ">= 0"},
        BadCase{"unknownEventInInlineClip",
                CTRL(R"([{"name": "idle", "clip": {"length": 1, "events": [[0, "Boom"]]}}])", "[]"),
                "controllers[0].layers[0].states[0].clip.events[0][1]", "\"Boom\" is unknown"},
        BadCase{
            "unknownDefaultState",
            R"({"controllers": [{"name": "c", "defaultState": "x", "states": [{"name": "a"}]}]})",
            "controllers[0].defaultState", "\"x\" is not one"},
        BadCase{"noLayers", R"({"controllers": [{"name": "c", "layers": []}]})",
                "controllers[0].layers", "at least one layer"},
        BadCase{
            "weightOutOfRange",
            R"({"controllers": [{"name": "c", "layers": [{"name": "L", "weight": 2, "states": [{"name": "a"}]}]}]})",
            "controllers[0].layers[0].weight", "0 to 1"},
        BadCase{
            "duplicateParameter",
            R"({"controllers": [{"name": "c", "parameters": {"bools": ["a"], "triggers": ["a"]}, "states": [{"name": "a"}]}]})",
            "controllers[0].parameters.triggers[0]", "repeats"},
        BadCase{"overrideOfUnknownClip",
                R"({"clips": [{"name": "k", "length": 1}],
                    "controllers": [{"name": "c", "states": [{"name": "a", "clip": "k"}]}],
                    "overrideControllers": [{"name": "o", "base": "c", "overrides": {"attak": "k"}}]})",
                "overrideControllers[0].overrides.attak", "clip or state name"},
        BadCase{"overrideOfUnknownController",
                R"({"overrideControllers": [{"name": "o", "base": "nope"}]})",
                "overrideControllers[0].base", "\"nope\" not found"}),
    [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

}  // namespace
