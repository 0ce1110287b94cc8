#include <gtest/gtest.h>

#include <functional>

#include "platform/content/Assets.h"
#include "platform/core/Check.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "support/LenientChecks.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

struct Misuse {
    const char* name;
    // EXPECT_DEATH treats this as a regular expression, so the dots in "0..31" match any
    // character.
    const char* message;  // part of the stop message
    std::function<void(TestWorld&)> run;
};

const Misuse kMisuses[] = {
    {"layer above 31", "layer outside 0..31",
     [](TestWorld& t) { t.world.CreateObject("o")->SetLayer(32); }},
    {"negative layer", "layer outside 0..31",
     [](TestWorld& t) { t.world.CreateObject("o")->SetLayer(-1); }},
    {"parent cycle", "cannot move under itself",
     [](TestWorld& t) {
         GameObject* a = t.world.CreateObject("a");
         GameObject* b = t.world.CreateObject("b");
         // This first move is legal; the next one would close the loop a, b, a and is the misuse.
         b->transform().SetParent(&a->transform());
         a->transform().SetParent(&b->transform());
     }},
    {"own parent", "cannot move under itself",
     [](TestWorld& t) {
         GameObject* a = t.world.CreateObject("a");
         a->transform().SetParent(&a->transform());
     }},
    {"empty Ref", "empty or destroyed reference",
     [](TestWorld&) {
         Ref<GameObject> r;
         (void)r->name();
     }},
    {"destroyed Ref", "empty or destroyed reference",
     [](TestWorld& t) {
         Ref<GameObject> r(t.world.CreateObject("gone"));
         // Destroy only queues the object, so a step has to pass before the Ref counts as
         // destroyed.
         t.world.Destroy(r.Get());
         t.Step(0.1f);
         (void)r->name();
     }},
};

}  // namespace

TEST(Checks, EachMisuseStopsWithItsMessage) {
    // In this style the child runs the test again from its start instead of continuing from a
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.name);
        // The world is built inside the statement, so it exists only in the child and the parent
        // goes on to the next row.
        EXPECT_DEATH(
            {
                TestWorld t;
                m.run(t);
            },
            m.message);
    }
}

TEST(Checks, DestroyingATemplateStopsOrLeavesItAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestWorld t;
    Assets::Get().AddTemplates(Json::parse(R"([{"name": "CheckProbeTemplate"}])"),
                               "test/check.json");
    GameObject* tmpl = Assets::Get().Load("CheckProbeTemplate");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_DEATH(t.world.Destroy(tmpl), "a template lives with its content");
    {
        test_support::LenientChecks lenient;
        t.world.Destroy(tmpl);
        // Passes the point where queued objects are destroyed; a template wrongly queued would be
        // gone before the checks below.
        t.Step(0.1f);
    }
    EXPECT_EQ(Assets::Get().Load("CheckProbeTemplate"), tmpl);
    EXPECT_EQ(tmpl->name(), "CheckProbeTemplate");
}

TEST(Checks, LenientModeRefusesLogsOncePerPlaceAndCarriesOn) {
    TestWorld t;
    test_support::LenientChecks lenient;
    GameObject* a = t.world.CreateObject("a");
    GameObject* b = t.world.CreateObject("b");
    a->SetLayer(5);
    const int before = Checks::LoggedCount();
    for (int i = 0; i < 3; ++i) a->SetLayer(40 + i);
    EXPECT_EQ(a->layer(), 5) << "a refused layer leaves the old one";
    EXPECT_EQ(Checks::LoggedCount(), before + 1) << "one line per call site, not per call";

    b->transform().SetParent(&a->transform());
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr) << "the cycle is refused";
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(Checks::LoggedCount(), before + 2);
}

namespace {
struct Counter : Component {
    int hits = 0;
    void Hit() { ++hits; }
};
}  // namespace

// In Release a call through an empty or destroyed Ref is refused like any failed check: it
// lands on an inert stand-in of the type (an object, its node, a component) outside every
// world, never on a null the caller would crash on, and the world is left as it was.
TEST(Checks, AnEmptyRefInReleaseLandsOnAnInertStandInNeverANull) {
    TestWorld t;
    test_support::LenientChecks lenient;
    Ref<GameObject> gone(t.world.CreateObject("gone"));
    t.world.Destroy(gone.Get());
    t.Step(0.1f);
    const size_t objects = t.world.objects().size();

    Ref<GameObject> empty;
    GameObject* standIn = empty.operator->();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(gone.operator->(), standIn) << "a destroyed target reads as empty";
    EXPECT_TRUE(standIn->isTemplate());
    EXPECT_EQ(standIn->world(), nullptr);
    empty->SetLayer(3);
    empty->SetActive(false);

    Ref<Node> node;
    ASSERT_EQ(node.operator->(), &standIn->transform());
    node->SetPosition({1, 2, 3});

    Ref<Counter> counter;
    Counter* c = counter.operator->();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(&c->gameObject(), standIn);
    counter->Hit();
    EXPECT_EQ(counter.operator->(), c) << "one stand-in per type";
    EXPECT_EQ(c->hits, 1);

    EXPECT_EQ(t.world.objects().size(), objects) << "the stand-ins are in no world";
}
