#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::Log;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {
std::vector<std::string> Without(const std::vector<std::string>& v, const char* what) {
    std::vector<std::string> out;
    for (auto& e : v)
        if (e.find(what) == std::string::npos) out.push_back(e);
    return out;
}
}  // namespace

TEST(Lifecycle, OrderAcrossCreateActivateDeactivateDestroy) {
    TestWorld t;
    Log().Clear();
    GameObject* o = t.world.CreateObject("a");
    o->AddComponent<Recorder>();
    EXPECT_EQ(Log().entries, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));

    Log().Clear();
    t.world.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(Log().entries,
              (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    Log().Clear();
    o->SetActive(false);
    t.world.Step(0.02f);
    o->SetActive(true);
    EXPECT_EQ(Log().entries, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));

    Log().Clear();
    t.world.Destroy(o);
    EXPECT_TRUE(Log().entries.empty()) << "destruction is deferred to the end of the frame";
    t.world.Step(0.02f);
    auto tail = std::vector<std::string>(Log().entries.end() - 2, Log().entries.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectGetsAwakeButStartOnlyWhenActivated) {
    TestWorld t;
    GameObject* parent = t.world.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = t.world.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    Log().Clear();
    child->AddComponent<Recorder>();
    t.world.Step(0.02f);
    EXPECT_EQ(Log().entries, (std::vector<std::string>{"r:Awake"}));
    Log().Clear();
    parent->SetActive(true);
    t.world.Step(0.02f);
    EXPECT_EQ(Without(Log().entries, "Update"),
              (std::vector<std::string>{"r:OnEnable", "r:Start"}));
}

TEST(Lifecycle, DisabledComponentStartsWhenEnabledFramesLater) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("a");
    auto* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    for (int i = 0; i < 3; ++i) t.world.Step(0.02f);  // passes with nothing to start
    Log().Clear();
    r->SetEnabled(true);
    t.world.Step(0.02f);
    EXPECT_EQ(Without(Log().entries, "Update"),
              (std::vector<std::string>{"r:OnEnable", "r:Start"}));
}

TEST(Lifecycle, DestroyingParentDestroysChildrenAndEmptiesRefs) {
    TestWorld t;
    GameObject* parent = t.world.CreateObject("parent");
    GameObject* child = t.world.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    Recorder* rc = child->AddComponent<Recorder>();
    Ref<GameObject> refParent(parent);
    Ref<Recorder> refChild(rc);
    t.world.Destroy(parent);
    EXPECT_TRUE(refParent) << "still alive until the destruction point";
    t.world.Step(0.01f);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_EQ(refChild.Get(), nullptr);
    EXPECT_EQ(t.world.objects().size(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("a");
    Ref<GameObject> r(o);
    t.world.Destroy(o, 0.5f);
    t.Step(0.4f);
    EXPECT_TRUE(r);
    t.Step(0.2f);
    EXPECT_FALSE(r);
}

TEST(Lifecycle, ComponentDestroyedFromCallbackDuringFrameIsSafe) {
    // A component that destroys its own object in Update, and another that creates one.
    struct SelfDestroy : Component {
        void Update() override { World::Current().Destroy(&gameObject()); }
    };
    struct Spawner : Component {
        int spawned = 0;
        void Update() override {
            if (spawned++ < 3) World::Current().CreateObject("spawn")->AddComponent<SelfDestroy>();
        }
    };
    TestWorld t;
    t.world.CreateObject("s")->AddComponent<Spawner>();
    t.Frames(10);
    EXPECT_EQ(t.world.objects().size(), 1u);
}

// A component destroyed twice before the destruction point (a button clicked twice in one
// frame that removes itself each time), or queued again by another's OnDestroy while it
// waits, is destroyed once: the later entries were read after it was freed (the sanitizer
// build reports that).
TEST(Lifecycle, ComponentDestroyedTwiceInAFrameIsDestroyedOnce) {
    struct Counted : Component {
        int* destroyed = nullptr;
        Component* alsoDestroy = nullptr;
        void OnDestroy() override {
            ++*destroyed;
            if (alsoDestroy) World::Current().Destroy(alsoDestroy);
        }
    };
    TestWorld t;
    int destroyed = 0;
    GameObject* o = t.world.CreateObject("o");
    Counted* twice = o->AddComponent<Counted>();
    Counted* first = o->AddComponent<Counted>();
    Counted* waiting = o->AddComponent<Counted>();
    for (Counted* c : {twice, first, waiting}) c->destroyed = &destroyed;
    first->alsoDestroy = waiting;
    t.Frames(1);
    t.world.Destroy(twice);
    t.world.Destroy(twice);
    t.world.Destroy(first);
    t.world.Destroy(waiting);
    t.Frames(1);
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(o->components().empty());
}

namespace {
// On enable, activates another tree and moves a sibling away: the walk that enabled it
// must still reach every child it started with, each exactly once.
class Meddler : public Component {
public:
    GameObject* other = nullptr;
    Node* sibling = nullptr;
    Node* elsewhere = nullptr;
    void OnEnable() override {
        Log().Add(name(), "OnEnable");
        if (other) other->SetActive(true);
        if (sibling) sibling->SetParent(elsewhere);
    }
};
}  // namespace

TEST(Lifecycle, ActivationWalkSurvivesCallbacksThatActivateAndReparent) {
    TestWorld t;
    GameObject* root = t.world.CreateObject("root");
    GameObject* other = t.world.CreateObject("other");
    GameObject* away = t.world.CreateObject("away");
    root->SetActive(false);
    other->SetActive(false);
    away->SetActive(false);
    auto child = [&](GameObject* parent, const std::string& name) {
        GameObject* o = t.world.CreateObject(name);
        o->transform().SetParent(&parent->transform());
        auto* r = o->AddComponent<Recorder>();
        r->label = name;
        return o;
    };
    GameObject* first = t.world.CreateObject("first");
    first->transform().SetParent(&root->transform());
    auto* m = first->AddComponent<Meddler>();
    child(root, "second");
    GameObject* third = child(root, "third");
    auto otherName = [](int i) {
        std::string s = "o";
        s += std::to_string(i);
        return s;
    };
    // Enough children that the nested walk outgrows whatever the walks before it needed.
    for (int i = 0; i < 40; ++i) child(other, otherName(i));
    m->other = other;
    m->sibling = &third->transform();
    m->elsewhere = &away->transform();

    Log().Clear();
    root->SetActive(true);
    std::vector<std::string> want{"first:OnEnable"};
    for (int i = 0; i < 40; ++i) want.push_back(otherName(i) + ":OnEnable");
    want.push_back("second:OnEnable");  // "third" now hangs under an inactive object
    EXPECT_EQ(Log().entries, want);
    EXPECT_FALSE(third->activeInHierarchy());

    Log().Clear();
    away->SetActive(true);
    EXPECT_EQ(Log().entries, (std::vector<std::string>{"third:OnEnable"}));
}

namespace {
// Per-frame callbacks overridden at different depths: the world skips a class's callback
// only when no class on the way down from Component overrides it.
struct CountsFixed : Component {
    int fixed = 0, late = 0;
    void FixedUpdate() override { ++fixed; }
};
struct InheritsFixed : CountsFixed {};  // overrides nothing itself
struct AddsLate : InheritsFixed {
    void LateUpdate() override { ++late; }
};
}  // namespace

TEST(Lifecycle, PerFrameCallbacksReachOverridesInheritedFromABase) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("a");
    auto* base = o->AddComponent<CountsFixed>();
    auto* heir = o->AddComponent<InheritsFixed>();
    auto* late = o->AddComponent<AddsLate>();
    t.world.Step(0.02f);  // one fixed step
    t.world.Step(0.02f);
    const CountsFixed* all[] = {base, heir, late};
    for (const CountsFixed* c : all) EXPECT_EQ(c->fixed, 2);
    EXPECT_EQ(base->late, 0);
    EXPECT_EQ(late->late, 2);
}

// A component left waiting for its start (inactive object, disabled) starts in the first
// frame after whatever makes it ready, however that comes about.
TEST(Lifecycle, PendingComponentStartsAfterEveryWayOfBecomingReady) {
    struct Case {
        const char* how;
        bool disabled;     // the component starts disabled (else its object inactive)
        bool underParent;  // the object hangs under an inactive parent
        void (*ready)(GameObject& o, Component& c, GameObject& other);
    };
    const Case cases[] = {
        {"object activated", false, false,
         [](GameObject& o, Component&, GameObject&) { o.SetActive(true); }},
        {"component enabled", true, false,
         [](GameObject&, Component& c, GameObject&) { c.SetEnabled(true); }},
        {"parent activated", false, true,
         [](GameObject&, Component&, GameObject& parent) { parent.SetActive(true); }},
        {"moved under an active object", false, true,
         [](GameObject& o, Component&, GameObject&) { o.transform().SetParent(nullptr); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        TestWorld t;
        GameObject* parent = t.world.CreateObject("parent");
        GameObject* o = t.world.CreateObject("o");
        if (k.underParent) {
            parent->SetActive(false);
            o->transform().SetParent(&parent->transform());
        } else if (!k.disabled) {
            o->SetActive(false);
        }
        Log().Clear();
        Recorder* r = o->AddComponent<Recorder>();
        if (k.disabled) r->SetEnabled(false);
        t.Frames(5);
        EXPECT_EQ(std::count(Log().entries.begin(), Log().entries.end(), "r:Start"), 0);
        k.ready(*o, *r, *parent);
        Log().Clear();
        t.world.Step(0.02f);
        EXPECT_EQ(
            Without(Log().entries, "OnEnable"),
            (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    }
}

TEST(Lifecycle, ComponentDestroyedBeforeItStartedIsForgotten) {
    // It waited in the start list; stepping on must not reach it once it is freed (the
    // address sanitizer build catches a stale entry), and a later one still starts.
    TestWorld t;
    GameObject* o = t.world.CreateObject("o");
    o->SetActive(false);
    Recorder* r = o->AddComponent<Recorder>();
    t.Frames(2);
    t.world.Destroy(r);
    t.Frames(2);
    EXPECT_TRUE(o->components().empty());
    Log().Clear();
    o->AddComponent<Recorder>();
    o->SetActive(true);
    t.world.Step(0.02f);
    EXPECT_EQ(Without(Log().entries, "Update"),
              (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start"}));
}

namespace {
// A non-public override cannot be named from outside its class: the world must still call
// it rather than take the callback for empty.
class PrivateLateUpdate : public Component {
public:
    int lateUpdates = 0;

private:
    void LateUpdate() override { ++lateUpdates; }
};
}  // namespace

TEST(Lifecycle, PerFrameCallbacksReachNonPublicOverrides) {
    TestWorld t;
    auto* hidden = t.world.CreateObject("o")->AddComponent<PrivateLateUpdate>();
    t.Frames(2);
    EXPECT_EQ(hidden->lateUpdates, 2);
}
