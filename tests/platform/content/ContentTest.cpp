#include <gtest/gtest.h>

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {
enum class Kind { Melee = 0, Ranged = 1 };
enum class Tier : uint8_t { Low, High };  // no names: numbers only
}  // namespace
// A specialization has to sit in a namespace enclosing the primary template, so the unnamed
// namespace is closed around it and opened again below.
template <>
struct platform::EnumNames<Kind> {
    // Maps the text in content to enumerators, "ranged" to Kind::Ranged. Numbers are held to the
    // same enumeration: the bad-content cases expect 2 and -1 to be refused.
    static constexpr std::pair<Kind, const char*> values[] = {{Kind::Melee, "melee"},
                                                              {Kind::Ranged, "ranged"}};
};

namespace {
// A plain struct nested in a component's fields. Members missing from the JSON keep these
// defaults, so {"speed": 4} yields hp 10 and speed 4.
struct Stats {
    int hp = 10;
    float speed = 1;
    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("hp", &Stats::hp).Field("speed", &Stats::speed);
    }
};

// Carries a field of each kind the tests read: numbers, text, enums, vectors, lists, nested
// structs and three sorts of reference. The defaults matter, since tests check that keys left out
// leave them alone.
class Fighter : public Component {
public:
    int hp = 100;
    float speed = 2.5f;
    std::string title;
    Kind kind = Kind::Melee;
    Tier tier = Tier::Low;
    Vec3 offset;
    ColorRGBA tint;
    std::vector<int> levels;
    // 64 bits wide, so the integer tests can probe limits beyond those of hp.
    int64_t bank = 0;
    Stats stats;
    std::vector<Stats> waves;
    Ref<Node> hand;         // a node inside the same tree
    Ref<GameObject> spawn;  // a template
    Ref<Fighter> buddy;     // a component on another object
    // Left out of Fields, so content does not set it. It tells a template, which stays at 0, from
    // an instance, which reaches 1.
    int awakeCount = 0;

    // A template over T so that a derived class can pass its own table in: Archer hands over a
    // FieldTable for Archer and gets the Fighter members added to it.
    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("hp", &Fighter::hp)
            .Field("speed", &Fighter::speed)
            .Field("title", &Fighter::title)
            .Field("kind", &Fighter::kind)
            .Field("tier", &Fighter::tier)
            .Field("offset", &Fighter::offset)
            .Field("tint", &Fighter::tint)
            .Field("levels", &Fighter::levels)
            .Field("bank", &Fighter::bank)
            .Field("stats", &Fighter::stats)
            .Field("waves", &Fighter::waves)
            .Field("hand", &Fighter::hand)
            .Field("spawn", &Fighter::spawn)
            .Field("buddy", &Fighter::buddy);
    }
    void Awake() override { ++awakeCount; }
};
RR_REGISTER_COMPONENT(Fighter);

class Archer : public Fighter {
public:
    int arrows = 3;
    template <class T>
    static void Fields(FieldTable<T>& f) {
        // Without this call "hp" on an Archer would not be in its table, and content such as
        // CT_Archer, which sets it, would be refused as having an unknown field.
        Fighter::Fields(f);
        f.Field("arrows", &Archer::arrows);
    }
};
RR_REGISTER_COMPONENT(Archer);

// A third level of inheritance, needed to tell the nearest base class from a farther one when
// overrides merge.
class Crossbow : public Archer {
public:
    int bolts = 0;
    template <class T>
    static void Fields(FieldTable<T>& f) {
        Archer::Fields(f);
        f.Field("bolts", &Crossbow::bolts);
    }
};
RR_REGISTER_COMPONENT(Crossbow);

class Banner : public Component {  // shares no class with the fighters
public:
    std::string text;
    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("text", &Banner::text);
    }
};
RR_REGISTER_COMPONENT(Banner);

// CT_Elite restates just what differs from CT_Fighter: its Body matches the base child by name and
// gains a scale, while Crown is a new child. CT_Archer holds an Archer and a plain Fighter, so a
// search for Fighter finds two components.
const Json kTemplates = Json::parse(R"([
  {"name": "CT_Spark", "components": []},
  {"name": "CT_Fighter", "tag": "unit", "layer": 8, "resource": "units/fighter",
   "components": [{"type": "Fighter", "hp": 50, "title": "ナイト", "kind": "ranged",
                   "offset": [1, 2, 3], "tint": [1, 0.5, 0], "levels": [1, 2, 3],
                   "stats": {"hp": 7}, "waves": [{"hp": 1}, {"speed": 4}],
                   "hand": {"child": "Body/Hand"}, "spawn": "CT_Spark"}],
   "children": [{"name": "Body", "position": [0, 1, 0],
                 "children": [{"name": "Hand", "position": [0.5, 0, 0]}]}]},
  {"name": "CT_Elite", "base": "CT_Fighter",
   "components": [{"type": "Fighter", "hp": 80}],
   "children": [{"name": "Body", "scale": [2, 2, 2]}, {"name": "Crown"}]},
  {"name": "CT_Archer", "components": [{"type": "Archer", "arrows": 9, "hp": 5},
                                       {"type": "Fighter", "enabled": false}]}
])");

void LoadFixtureOnce() {
    // Adding a template name twice throws, so the batch may go in just once per process. Each test
    // that needs it calls this itself and can therefore run alone or in any order. The flag is set
    // last, so a load that throws is not taken as done.
    static bool done = false;
    if (done) return;
    Assets::Get().AddTemplates(kTemplates, "test/fixture.json");
    done = true;
}
}  // namespace

TEST(Content, TemplateFieldsBaseOverridesAndResourceNames) {
    LoadFixtureOnce();
    GameObject* f = Assets::Get().Load("CT_Fighter");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isTemplate());
    EXPECT_FALSE(f->activeInHierarchy());
    // The "resource" string is a second key to the same object, not a copy.
    EXPECT_EQ(Assets::Get().Load("units/fighter"), f);
    auto* c = f->GetComponent<Fighter>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->awakeCount, 0) << "templates get no lifecycle calls";
    EXPECT_EQ(c->hp, 50);
    EXPECT_EQ(c->speed, 2.5f) << "unset fields keep their defaults";
    EXPECT_EQ(c->title, "ナイト");
    EXPECT_EQ(c->kind, Kind::Ranged);
    // Three numbers in the JSON; alpha is filled in as 1.
    EXPECT_EQ(c->tint, ColorRGBA(1, 0.5f, 0, 1));
    EXPECT_EQ(c->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c->stats.hp, 7);
    ASSERT_EQ(c->waves.size(), 2u);
    EXPECT_EQ(c->waves[1].speed, 4.0f);
    // The child path was resolved inside the template's own tree.
    EXPECT_EQ(c->hand.Get(), f->transform().Find("Body/Hand"));
    EXPECT_EQ(c->spawn.Get(), Assets::Get().Load("CT_Spark"));
    EXPECT_EQ(f->layer(), 8);

    GameObject* e = Assets::Get().Load("CT_Elite");
    auto* ec = e->GetComponent<Fighter>();
    EXPECT_EQ(ec->hp, 80);
    EXPECT_EQ(ec->title, "ナイト") << "inherited from the base";
    EXPECT_EQ(e->transform().Find("Body")->localScale(), Vec3(2, 2, 2));
    // The override gave Body only a scale, so the position still comes from the base.
    EXPECT_EQ(e->transform().Find("Body")->localPosition(), Vec3(0, 1, 0));
    EXPECT_NE(e->transform().Find("Crown"), nullptr);
    EXPECT_EQ(Assets::Get().Load("units/fighter"), f) << "aliases are not inherited";

    auto* a = Assets::Get().Load("CT_Archer")->GetComponent<Archer>();
    EXPECT_EQ(a->arrows, 9);
    std::vector<Fighter*> both;
    // Asking for Fighter also returns derived types, in content order: the Archer first, then the
    // disabled Fighter.
    Assets::Get().Load("CT_Archer")->GetComponents(both);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0]->enabled());
    EXPECT_FALSE(both[1]->enabled()) << "\"enabled\": false starts a component disabled";
    TestWorld t;
    std::vector<Fighter*> cloned;
    t.world.Instantiate(*Assets::Get().Load("CT_Archer"))->GetComponents(cloned);
    EXPECT_FALSE(cloned[1]->enabled()) << "clones copy the flag";
    EXPECT_FALSE(cloned[1]->isActiveAndEnabled());
    EXPECT_EQ(a->hp, 5) << "base class fields are part of the derived table";
}

// An override's component merges into the base's component of its own type, failing that
// into the one of its nearest base class; it never merges across unrelated types or into a
// component of a class derived from its own.
TEST(Content, OverrideComponentsMergeIntoTheirBaseClass) {
    // Each string is a component list in JSON: the base's, the override's and the expected result.
    // In "nearest base class" the Crossbow skips the Fighter and takes the Archer entry, keeping
    // hp 2 and adding bolts 3. In "each base entry takes one override" the Archer claims the sole
    // Fighter entry, so the Crossbow is appended with no hp.
    struct Case {
        const char* name;
        const char* base;
        const char* over;
        const char* merged;
    } cases[] = {
        {"derived over base", R"([{"type": "Fighter", "hp": 40, "title": "t"}])",
         R"([{"type": "Archer", "arrows": 2}])",
         R"([{"type": "Archer", "hp": 40, "title": "t", "arrows": 2}])"},
        {"exact type wins over a base class",
         R"([{"type": "Fighter", "title": "f"}, {"type": "Archer", "title": "a"}])",
         R"([{"type": "Archer", "hp": 1}])",
         R"([{"type": "Fighter", "title": "f"}, {"type": "Archer", "title": "a", "hp": 1}])"},
        {"nearest base class", R"([{"type": "Fighter", "hp": 1}, {"type": "Archer", "hp": 2}])",
         R"([{"type": "Crossbow", "bolts": 3}])",
         R"([{"type": "Fighter", "hp": 1}, {"type": "Crossbow", "hp": 2, "bolts": 3}])"},
        {"unrelated type appends", R"([{"type": "Fighter", "hp": 1}])",
         R"([{"type": "Banner", "text": "x"}])",
         R"([{"type": "Fighter", "hp": 1}, {"type": "Banner", "text": "x"}])"},
        {"a base class does not take a derived one", R"([{"type": "Archer", "arrows": 1}])",
         R"([{"type": "Fighter", "hp": 1}])",
         R"([{"type": "Archer", "arrows": 1}, {"type": "Fighter", "hp": 1}])"},
        {"each base entry takes one override", R"([{"type": "Fighter", "hp": 1}])",
         R"([{"type": "Archer", "arrows": 1}, {"type": "Crossbow", "bolts": 1}])",
         R"([{"type": "Archer", "hp": 1, "arrows": 1}, {"type": "Crossbow", "bolts": 1}])"},
        {"an unknown type matches only its own name", R"([{"type": "Fighter"}])",
         R"([{"type": "NoSuchType", "hp": 1}])",
         R"([{"type": "Fighter"}, {"type": "NoSuchType", "hp": 1}])"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json base = {{"name", "B"}, {"components", Json::parse(c.base)}};
        const Json over = {{"name", "O"}, {"components", Json::parse(c.over)}};
        // Merge works on raw JSON and does not check that types exist, which is why NoSuchType can
        // pass here though building it would fail. Array order counts in the comparison, so a
        // merged entry must stay in its base entry's place.
        EXPECT_EQ(ObjectBuilder::Merge(base, over)["components"], Json::parse(c.merged));
    }
}

// The merged component is one object of the derived type, with references the base set
// resolved in the derived template's own tree.
TEST(Content, DerivedComponentTakesTheBaseTemplatesWiring) {
    Assets::Get().AddTemplates(Json::parse(R"([
      {"name": "CT_Wired", "components": [{"type": "Fighter", "hand": {"child": "Hand"},
                                           "title": "wired"}],
       "children": [{"name": "Hand"}]},
      {"name": "CT_WiredArcher", "base": "CT_Wired",
       "components": [{"type": "Archer", "arrows": 4}]}
    ])"),
                               "wired.json");
    GameObject* t = Assets::Get().Load("CT_WiredArcher");
    ASSERT_NE(t, nullptr);
    // One component proves that the Archer took over the Fighter entry; an append would have left
    // two.
    ASSERT_EQ(t->components().size(), 1u);
    auto* a = dynamic_cast<Archer*>(t->components()[0].get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->arrows, 4);
    EXPECT_EQ(a->title, "wired");
    EXPECT_EQ(a->hand.Get(), t->transform().Find("Hand"));
    // The base's path is looked up afresh in the derived tree. A copied pointer would lead to
    // CT_Wired's Hand.
    EXPECT_NE(a->hand.Get(), Assets::Get().Load("CT_Wired")->transform().Find("Hand"));
}

TEST(Content, InstantiateClonesTreeWithFreshComponentsAndRemappedRefs) {
    LoadFixtureOnce();
    TestWorld t;
    GameObject* tpl = Assets::Get().Load("CT_Fighter");
    GameObject* a = t.world.Instantiate(*tpl, {5, 0, 0}, Quat::Euler(0, 90, 0));
    // Clones a live instance rather than a template; both take the same route.
    GameObject* b = t.world.Instantiate(*a);
    auto* ca = a->GetComponent<Fighter>();
    auto* cb = b->GetComponent<Fighter>();
    EXPECT_NE(ca, tpl->GetComponent<Fighter>());
    EXPECT_EQ(ca->awakeCount, 1);
    EXPECT_EQ(a->name(), "CT_Fighter");
    EXPECT_EQ(a->tag(), "unit");
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_NEAR(a->transform().position().x, 5, 1e-5f);
    EXPECT_EQ(ca->hand.Get(), a->transform().Find("Body/Hand")) << "points into the clone";
    EXPECT_EQ(cb->hand.Get(), b->transform().Find("Body/Hand"));
    // The spawn target lies outside the cloned tree, so the clone keeps pointing at the shared
    // template.
    EXPECT_EQ(ca->spawn.Get(), tpl->GetComponent<Fighter>()->spawn.Get());
    ca->hp = 3;
    // cb belongs to b, so for a clone of a this is an outside reference and must stay as it is.
    ca->buddy = Ref<Fighter>(cb);
    GameObject* c = t.world.Instantiate(*a);
    EXPECT_EQ(c->GetComponent<Fighter>()->hp, 3) << "clones copy the current field values";
    EXPECT_EQ(c->GetComponent<Fighter>()->buddy.Get(), cb) << "outside references stay";
    // Now the target is inside the tree, so the next clone must point at its own Fighter instead
    // of this one.
    ca->buddy = Ref<Fighter>(ca);
    GameObject* d = t.world.Instantiate(*a);
    EXPECT_EQ(d->GetComponent<Fighter>()->buddy.Get(), d->GetComponent<Fighter>())
        << "a reference to a component of the tree follows the clone";
    // Hand sits at (0.5, 1, 0) relative to the root. The 90 degree turn about y carries +x to -z,
    // giving z = -0.5, so c has kept the rotation a was created with.
    EXPECT_NEAR(c->transform().Find("Body/Hand")->position().z, -0.5f, 1e-4f);
}

TEST(Content, FieldsByNameForTools) {
    LoadFixtureOnce();
    TestWorld t;
    GameObject* a = t.world.Instantiate(*Assets::Get().Load("CT_Archer"));
    Component* c = a->GetComponent<Archer>();
    // Looks up the type of the actual object, so an Archer held as a plain Component still gets
    // the Archer table.
    const ComponentType* type = ComponentRegistry::Of(*c);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "Archer");
    EXPECT_STREQ(c->TypeName(), "Archer");
    Json v;
    ASSERT_TRUE(type->getField(*c, "hp", v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(type->setField(*c, "arrows", 12, ReadContext{}));
    EXPECT_EQ(static_cast<Archer*>(c)->arrows, 12);
    // An unknown name gives false here, whereas an unknown key in content throws.
    EXPECT_FALSE(type->getField(*c, "nope", v));
}

TEST(Content, BadContentNamesFileFieldAndExpectation) {
    LoadFixtureOnce();
    // The field is a path inside the template and expectedPart a piece of the message. Kind has
    // names, so 2 is refused as not being one of its values; Tier has none, so 256 is refused for
    // not fitting in its uint8_t, which ends at 255.
    struct Case {
        const char* json;
        const char* field;
        const char* expectedPart;
    } cases[] = {
        {R"({"name": "B1", "components": [{"type": "NoSuchThing"}]})", "components[0].type",
         "NoSuchThing"},
        {R"({"name": "B2", "components": [{"type": "Fighter", "hp": "lots"}]})", "components[0].hp",
         "an integer"},
        {R"({"name": "B3", "components": [{"type": "Fighter", "hpp": 1}]})", "components[0].hpp",
         "known field"},
        {R"({"name": "B4", "components": [{"type": "Fighter", "offset": [1, 2]}]})",
         "components[0].offset", "[x, y, z]"},
        {R"({"name": "B5", "base": "Nowhere"})", "base", "Nowhere"},
        {R"({"name": "B6", "children": [{"name": "x", "positon": [0, 0, 0]}]})",
         "children[0].positon", "one of"},
        {R"({"name": "B7", "components": [{"type": "Fighter", "hand": {"child": "Nope"}}]})",
         "components[0].hand", "child path"},
        {R"({"name": "B8", "components": [{"type": "Fighter", "kind": "flying"}]})",
         "components[0].kind", "enumerator"},
        {R"({"name": "B9", "layer": "NoLayer"})", "layer", "layer"},
        {R"({"name": "B10", "components": [{"type": "Fighter", "kind": 2}]})", "components[0].kind",
         "one of the enumeration's values (2 is not)"},
        {R"({"name": "B11", "components": [{"type": "Fighter", "kind": -1}]})",
         "components[0].kind", "(-1 is not)"},
        {R"({"name": "B12", "components": [{"type": "Fighter", "tier": 256}]})",
         "components[0].tier", "out of range"},
    };
    for (auto& c : cases) {
        try {
            Assets::Get().AddTemplates(Json::parse(c.json), "bad.json");
            // Reached only if nothing was thrown. ADD_FAILURE records the miss and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expectedPart), std::string::npos) << e.what();
        }
    }
    // CT_Spark is already loaded by LoadFixtureOnce, so this is a duplicate name coming from a
    // different file.
    EXPECT_THROW(Assets::Get().AddTemplates(Json::parse(R"({"name": "CT_Spark"})"), "dup.json"),
                 ContentError);
    EXPECT_EQ(Assets::Get().Load("B2"), nullptr) << "a failed batch leaves nothing behind";
}

TEST(Content, BadJsonFileIsAContentError) {
    try {
        Assets::Get().LoadFolder(std::string(RIFTROOMS_TEST_DATA_DIR) + "/content_bad");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        // The file is given relative to the folder passed to LoadFolder.
        EXPECT_EQ(e.file(), "templates/broken.json");
        EXPECT_NE(std::string(e.what()).find("valid JSON"), std::string::npos);
    }
}

// Each folder holds one bad file found by mutating content; each must be a content error
// naming the file and the field, never a crash.
TEST(Content, HostileFilesAreContentErrors) {
    LoadFixtureOnce();
    // An empty field means that the file failed as a whole, before any field could be named. In
    // the last case 3000000000 is above the int limit of 2147483647.
    struct Case {
        const char* folder;
        const char* file;
        const char* field;
        const char* expectedPart;
    } cases[] = {
        {"huge_number", "templates/huge.json", "", "number overflow"},
        {"deep", "templates/deep.json", "", "nested at most 256 levels deep"},
        {"base_type", "templates/typed.json", "components[0].type", "a component type name"},
        {"child_name", "templates/named.json", "children[0].name", "a string"},
        {"int_range", "templates/wide.json", "components[0].hp", "(3000000000 is out of range)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.folder);
        try {
            Assets::Get().LoadFolder(std::string(RIFTROOMS_TEST_DATA_DIR) + "/content_faults/" +
                                     c.folder);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expectedPart), std::string::npos) << e.what();
        }
    }
}

// Integers never wrap or lose a fraction on the way into a field.
TEST(Content, IntegerFieldsRefuseWhatTheirTypeCannotHold) {
    LoadFixtureOnce();
    // A null field marks a value that must load, with bank the expected result.
    // 9.223372036854775807e18 is refused because the nearest double is 2^63, one above INT64_MAX,
    // while INT64_MIN fits exactly. 4e18 loads: it is written as a floating-point number, but it
    // is whole and in range.
    struct Case {
        const char* value;
        const char* field;
        const char* expectedPart;  // null: loads
        int64_t bank;
    } cases[] = {
        {R"("hp": 2147483648)", "components[0].hp", "out of range", 0},
        {R"("hp": -2147483649)", "components[0].hp", "out of range", 0},
        {R"("hp": 2.5)", "components[0].hp", "not a whole number", 0},
        {R"("hp": 1e10)", "components[0].hp", "out of range", 0},
        {R"("bank": 1e40)", "components[0].bank", "out of range", 0},
        {R"("bank": 9223372036854775808)", "components[0].bank", "out of range", 0},
        {R"("bank": 9.223372036854775807e18)", "components[0].bank", "out of range", 0},
        {R"("levels": [1, 2.000001])", "components[0].levels[1]", "not a whole number", 0},
        {R"("speed": 1e39)", "components[0].speed", "range of a float", 0},
        {R"("bank": -9223372036854775808)", nullptr, nullptr, INT64_MIN},
        {R"("bank": 4e18)", nullptr, nullptr, 4000000000000000000},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Cases that load stay in Assets, so each needs a name of its own.
        const std::string name = "IntCase" + std::to_string(n++);
        const std::string text =
            R"({"name": ")" + name + R"(", "components": [{"type": "Fighter", )" + c.value + "}]}";
        try {
            Assets::Get().AddTemplates(Json::parse(text), "ints.json");
            // Catches a value that loaded although an error was expected; the ASSERT in the
            // handler covers the reverse.
            ASSERT_EQ(c.field, nullptr) << "no error";
            EXPECT_EQ(Assets::Get().Load(name)->GetComponent<Fighter>()->bank, c.bank);
        } catch (const ContentError& e) {
            ASSERT_NE(c.field, nullptr) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expectedPart), std::string::npos) << e.what();
        }
    }
}

// A tree that fails half-way is freed with the rest of its batch: repeating the failure
// takes no further handle slots (each leaked object would keep one).
TEST(Content, HalfBuiltTemplateIsFreed) {
    const std::string dir = std::string(RIFTROOMS_TEST_DATA_DIR) + "/content_faults/half_built";
    auto fail = [&] {
        try {
            Assets::Get().LoadFolder(dir);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            // The error is in the second child, so the tree is already partly built when it fails.
            EXPECT_EQ(e.field(), "children[1].positon");
        }
    };
    fail();
    // Measured after one failure, so that slots needed by a single run are already counted. From
    // here on each run has to reuse what the previous one gave back; one object leaked per run
    // would hold 64 slots by the end.
    const uint32_t slots = HandleSlots::Capacity();
    for (int i = 0; i < 64; ++i) fail();
    EXPECT_EQ(HandleSlots::Capacity(), slots);
    EXPECT_EQ(Assets::Get().Load("FaultHalf"), nullptr);
}

TEST(Scenes, LoadKeepsOnlySurvivorsAndAsyncCompletesLater) {
    // This scene has no "index" key and is still loaded as number 7; the next one states its
    // number itself.
    Assets::Get().AddScene("scene7", Json::parse(R"({"objects": [
        {"name": "Floor"}, {"name": "Hero", "components": [{"type": "Recorder"}]}]})"));
    Assets::Get().AddScene("scene8",
                           Json::parse(R"({"index": 8, "objects": [{"name": "Lobby"}]})"));
    TestWorld t;
    GameObject* keep = t.world.CreateObject("Manager");
    keep->DontDestroyOnLoad();
    GameObject* child = t.world.CreateObject("ManagerChild");
    // The child is never marked itself; it survives the load because its root does.
    child->transform().SetParent(&keep->transform());
    t.world.CreateObject("Loose");
    t.world.LoadScene(7);
    EXPECT_EQ(t.world.activeSceneIndex(), 7);
    EXPECT_NE(t.world.Find("Hero"), nullptr);
    EXPECT_EQ(t.world.Find("Loose"), nullptr);
    EXPECT_NE(t.world.Find("ManagerChild"), nullptr);

    // A Ref can be tested after its object is destroyed: it turns false below, where a raw pointer
    // would dangle.
    Ref<GameObject> hero(t.world.Find("Hero"));
    // Only starts the load. The old scene stays current until the next frame, when the swap
    // happens and loading ends.
    t.world.LoadSceneAsync(8);
    EXPECT_TRUE(t.world.isLoadingScene());
    t.Frames(1);
    EXPECT_FALSE(t.world.isLoadingScene());
    EXPECT_EQ(t.world.activeSceneIndex(), 8);
    EXPECT_FALSE(hero);
    EXPECT_NE(t.world.Find("Lobby"), nullptr);
    EXPECT_NE(t.world.Find("Manager"), nullptr);
    // No scene has this number, and that too is reported as a content error.
    EXPECT_THROW(t.world.LoadScene(99), ContentError);
}

namespace {
// Notes, for each callback, whether the world called it as part of a scene load.
class LoadProbe : public Component {
public:
    template <class T>
    static void Fields(FieldTable<T>&) {}
    std::vector<std::string> seen;
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }

private:
    void Note(const char* what) {
        seen.push_back(std::string(what) + (World::Current().inSceneLoad() ? " in load" : ""));
    }
};
RR_REGISTER_COMPONENT(LoadProbe);
}  // namespace

// A load lasts from the old scene's teardown to the new scene's objects' Start (benchmarks
// count its allocations apart): the frames after it play outside it.
TEST(Scenes, ALoadEndsOnceItsObjectsHaveStarted) {
    Assets::Get().AddScene("scene9", Json::parse(R"({"objects": [{"name": "Probe",
                               "components": [{"type": "LoadProbe"}]}]})"));
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "at a frame's end" : "between frames");
        TestWorld t;
        const long before = t.world.sceneLoadCount();
        if (async)
            t.world.LoadSceneAsync(9);
        else
            t.world.LoadScene(9);
        EXPECT_FALSE(t.world.inSceneLoad());
        t.Frames(3);
        EXPECT_EQ(t.world.sceneLoadCount(), before + 1);
        auto* p = t.world.Find("Probe")->GetComponent<LoadProbe>();
        ASSERT_NE(p, nullptr);
        // Awake and Start within the load, every step and update after it outside.
        std::vector<std::string> want = {"Awake in load", "Start in load"};
        for (size_t i = 2; i < p->seen.size(); ++i)
            want.push_back(p->seen[i].find("Fixed") == 0 ? "FixedUpdate" : "Update");
        EXPECT_EQ(p->seen, want);
        EXPECT_GE(p->seen.size(), 4u);
        EXPECT_FALSE(t.world.inSceneLoad());
    }
}

// A scene's number is a whole int: 2^32 + 8 is not scene 8, and neither is "8".
TEST(Scenes, IndexOutsideTheIntRangeIsAContentError) {
    TestWorld t;
    // Raw JSON fragments, spliced in after the key. Cut to 32 bits, 4294967304 would become 8 and
    // wrongly match; the quoted one is a string.
    for (const char* index : {"4294967304", "8.5", "\"8\""}) {
        SCOPED_TRACE(index);
        // Outside the try because adding does not check the index; LoadScene does. The same scene
        // name may be added again, unlike a template's.
        Assets::Get().AddScene("index_fault",
                               Json::parse(std::string(R"({"index": )") + index + "}"));
        try {
            t.world.LoadScene("index_fault");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            // The reported path is built from the scene's name, though this scene was added from
            // memory.
            EXPECT_EQ(e.file(), "scenes/index_fault.json");
            EXPECT_EQ(e.field(), "index");
        }
    }
}
