/*
 * Checks how sprites are read from JSON and how button events call actions by name. Sprites are
 * parsed directly or loaded from folders, and a bad entry raises a ContentError that names the
 * file and the field. Event actions are registered under a method name before the tests run,
 * looked up when the event is read, and run on the components of their target when the button is
 * clicked, next to listeners added in code.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiActions.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

Json Parse(const std::filesystem::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}

struct Clicker : Component {
    int clicks = 0;
    void OnTapped() { ++clicks; }
};
// Has no registration of its own, so its calls show whether an action registered for a base class
// reaches derived components.
struct LoudClicker : Clicker {};
// The constant exists for its initialiser, which registers the action at program start, before a
// test can read an event that names it.
[[maybe_unused]] const bool kReg = UiActions::Register<Clicker>("OnTapped", &Clicker::OnTapped);

}  // namespace

TEST(Sprite, ReadsShapesColoursAndGlyphs) {
    auto s = Sprite::FromJson(Json::parse(R"({"shape":"roundedRect","color":[1,0,0],
        "cornerRadius":0.25,"glyph":"Q","glyphColor":[0,0,0,0.5]})"),
                              "sprites/q.json", "", "q");
    // The JSON has no name, so the last argument is used.
    EXPECT_EQ(s->name, "q");
    EXPECT_EQ(s->shape, SpriteShape::RoundedRect);
    // Three components are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(s->color, (ColorRGBA{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(s->cornerRadius, 0.25f);
    EXPECT_EQ(s->glyph, "Q");
    EXPECT_EQ(s->glyphColor, (ColorRGBA{0, 0, 0, 0.5f}));
}

TEST(Sprite, BadFieldsNameFileAndField) {
    // An unknown key is reported under its own spelling, and a value that is not an object has no
    // field to name.
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"shape":"star"})", "shape"},
        {R"({"shape":3})", "shape"},
        {R"({"colour":[1,1,1]})", "colour"},
        {R"({"color":[1,1]})", "color"},
        {R"({"cornerRadius":0.7})", "cornerRadius"},
        {R"({"borderWidth":-0.1})", "borderWidth"},
        {R"({"glyph":5})", "glyph"},
        {R"({"name":""})", "name"},
        {R"(7)", ""},
    };
    for (auto& c : cases) {
        try {
            // Getting past this call means that bad data was accepted, which the next line records
            // as a failure; the loop still goes on to the other cases.
            Sprite::FromJson(Json::parse(c.json), "sprites/bad.json", "", "bad");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "sprites/bad.json");
            EXPECT_EQ(e.field(), c.field) << c.json << " -> " << e.what();
        }
    }
}

TEST(Sprite, LoaderReadsSingleAndArrayFilesAndRequiresNamesInArrays) {
    namespace fs = std::filesystem;
    fs::path dir = testing_support::UniqueTempDir("rr_ui_sprite_content");
    // Removes anything left in the folder, so only the files written below are loaded.
    fs::remove_all(dir);
    fs::create_directories(dir / "sprites");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before LoadFolder reads it. This file's sprite has no name and is found under the file's
    // name.
    std::ofstream(dir / "sprites" / "UiTestSingle.json") << R"({"shape":"circle"})";
    std::ofstream(dir / "sprites" / "more.json")
        << R"([{"name":"UiTestA","shape":"ring"},{"name":"UiTestB"}])";
    Assets::Get().LoadFolder(dir.string());
    ASSERT_NE(Assets::Get().Find<Sprite>("UiTestSingle"), nullptr);
    EXPECT_EQ(Assets::Get().Find<Sprite>("UiTestSingle")->shape, SpriteShape::Circle);
    EXPECT_EQ(Assets::Get().Find<Sprite>("UiTestA")->shape, SpriteShape::Ring);
    EXPECT_NE(Assets::Get().Find<Sprite>("UiTestB"), nullptr);

    fs::path bad = testing_support::UniqueTempDir("rr_ui_sprite_bad");
    fs::remove_all(bad);
    fs::create_directories(bad / "sprites");
    std::ofstream(bad / "sprites" / "nameless.json") << R"([{"shape":"ring"}])";
    try {
        Assets::Get().LoadFolder(bad.string());
        ADD_FAILURE() << "nameless sprite accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "sprites/nameless.json");
        // A file name cannot name several entries, so an array entry without a name is an error.
        // The field gives the index first and then the key.
        EXPECT_EQ(e.field(), "[0].name");
    }
    fs::remove_all(dir);
    fs::remove_all(bad);
}

TEST(Sprite, ShippedSpritesAreValid) {
    namespace fs = std::filesystem;
    int count = 0;
    for (auto& e : fs::directory_iterator(fs::path(RIFTROOMS_CONTENT_DIR) / "sprites")) {
        Json j = Parse(e.path());
        ASSERT_TRUE(j.is_array()) << e.path();
        // The index goes into the field path, so an error points to the entry in its file. The
        // count runs on across files.
        for (size_t i = 0; i < j.size(); ++i, ++count)
            EXPECT_NO_THROW(Sprite::FromJson(j[i], e.path().filename().string(),
                                             "[" + std::to_string(i) + "]", ""));
    }
    // Without a minimum the test would pass on an empty folder.
    EXPECT_GT(count, 11);
}

TEST(UiEvent, ContentCallsRunRegisteredActionsOnTheirTarget) {
    testing_support::TestWorld tw;
    GameObject* manager = tw.world.CreateObject("manager");
    auto* a = manager->AddComponent<Clicker>();
    auto* b = manager->AddComponent<LoudClicker>();  // served by the base registration
    GameObject* o = tw.world.CreateObject("BattleAuto");
    auto* button = o->AddComponent<Button>();
    FieldCodec<UiEvent>::Read(button->onClick,
                              Json::parse(R"([{"target":null,"method":"OnTapped"}])"),
                              ReadContext{"scenes/t.json", "onClick", nullptr});
    // The target was read as null, so it is set by hand before the first click.
    button->onClick.calls[0].target = manager;
    int listened = 0;
    button->onClick.AddListener([&] { ++listened; });
    button->Click();
    // One call reaches both components of the target, the registered type and the one derived from
    // it.
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->clicks, 1);
    EXPECT_EQ(listened, 1);

    // A disabled component is skipped, so b stays at 1 while a goes on counting.
    b->SetEnabled(false);
    tw.world.Destroy(manager);
    button->Click();  // before the destruction point: still there
    EXPECT_EQ(a->clicks, 2);
    EXPECT_EQ(b->clicks, 1);
    // The frame contains the destruction point. After it a and b must not be read, so the last
    // check uses the listener's count: three clicks, three calls.
    tw.Frames(1);
    button->Click();  // target gone: only the listener runs
    EXPECT_EQ(listened, 3);
}

// The first entry is valid and the second is misspelt, so the reported index of 1 shows that the
// error names the faulty entry. It is raised while reading, before a click could happen.
TEST(UiEvent, UnknownActionNamesAreContentErrors) {
    UiEvent ev;
    try {
        FieldCodec<UiEvent>::Read(ev, Json::parse(R"([{"target":null,"method":"OnTapped"},
                                                      {"target":null,"method":"OnTaped"}])"),
                                  ReadContext{"scenes/t.json", "onClick", nullptr});
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "scenes/t.json");
        EXPECT_EQ(e.field(), "onClick[1].method");
    }
}
