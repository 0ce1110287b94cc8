#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioRecipe.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/ReadContext.h"
#include "platform/gfx/ModelAsset.h"
#include "platform/ui/Sprite.h"

using namespace platform;

namespace {

// `field` must equal the reported path in full, while `expectedPart` only has to occur somewhere
// in the error text.
struct Case {
    const char* reader;
    std::function<void(const Json&)> read;
    const char* json;
    const char* field;
    const char* expectedPart;
};

void ExpectContentError(const Case& c) {
    // All rows run through one loop, so the trace is what tells which row a failure belongs to.
    SCOPED_TRACE(std::string(c.reader) + ": " + c.json);
    try {
        c.read(Json::parse(c.json));
        // A non-fatal failure, so the rows after this one still run.
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "f.json");
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.expectedPart), std::string::npos) << e.what();
    }
}

// Every lambda passes "f.json", the name ExpectContentError looks for, and drops the result, since
// only the error matters.
const auto kSprite = [](const Json& j) { Sprite::FromJson(j, "f.json", "", "s"); };
const auto kModel = [](const Json& j) { ModelAsset::FromJson(j, "f.json", "m"); };
const auto kRecipe = [](const Json& j) { AudioRecipe::Parse(j, "f.json", "r"); };
const auto kClip = [](const Json& j) { AnimationClip::Parse(j, "f.json", "", "c", Assets::Get()); };
// Goes to the shared Assets instance rather than a fresh one; each template row carries a name of
// its own.
const auto kTemplate = [](const Json& j) { Assets::Get().AddTemplates(j, "f.json"); };

}  // namespace

// Every reader of content reports a key it does not know the same way: at the key's own
// path, listing what the record may hold.
TEST(ReadContext, UnknownKeysAreReportedAlikeByEveryReader) {
    const Case cases[] = {
        {"sprite", kSprite, R"({"colour": [1, 1, 1]})", "colour", "(no such field)"},
        {"model", kModel, R"({"parts": [{"shape": "box", "sise": [1, 1, 1]}]})", "parts[0].sise",
         "one of name, shape, role, size, offset, rotation, color, pivot, surface or surfaceScale "
         "(no such field)"},
        {"model", kModel, R"({"part": []})", "part",
         "one of name, gltf, parts, surface or surfaceScale (no such field)"},
        {"sound recipe", kRecipe, R"({"layers": [{"wave": "sine", "duration": 1, "notes2": []}]})",
         "layers[0].notes2", "(no such field)"},
        {"clip", kClip, R"({"length": 1, "lop": true})", "lop",
         "one of name, base, length, loop or events (no such field)"},
        {"clip event", kClip, R"({"length": 1, "events": [{"time": 0, "fn": "x"}]})",
         "events[0].fn", "one of time, function or arg (no such field)"},
        {"object tree", kTemplate, R"({"name": "RC_Keys", "children": [{"nmae": "x"}]})",
         "children[0].nmae", "(no such field)"},
    };
    for (const Case& c : cases) ExpectContentError(c);
}

// Vectors go through the one reader of the field tables: the same forms are refused in a
// template's object tree and in a model, including numbers a float cannot hold (which
// used to load as infinity there).
TEST(ReadContext, VectorsAreReadAlikeByEveryReader) {
    // 1e39 is a valid double but lies above the largest float, about 3.4e38, so it has to be
    // caught when the value is narrowed. Colors take three or four numbers, which makes two the
    // wrong count.
    const Case cases[] = {
        {"object tree", kTemplate, R"({"name": "RC_V1", "position": [0, 1]})", "position",
         "[x, y, z]"},
        {"object tree", kTemplate, R"({"name": "RC_V2", "scale": [1, "2", 1]})", "scale",
         "[x, y, z]"},
        {"object tree", kTemplate, R"({"name": "RC_V3", "position": [0, 1e39, 0]})", "position",
         "[x, y, z]"},
        {"object tree", kTemplate, R"({"name": "RC_V4", "rotation": [0, 90]})", "rotation",
         "Euler angles"},
        {"model", kModel, R"({"parts": [{"shape": "box", "size": [1, 1e39, 1]}]})", "parts[0].size",
         "[x, y, z]"},
        {"model", kModel, R"({"parts": [{"shape": "box", "color": [1, 1]}]})", "parts[0].color",
         "[r, g, b] or [r, g, b, a]"},
        {"sprite", kSprite, R"({"color": [1, "red", 1]})", "color", "[r, g, b] or [r, g, b, a]"},
    };
    for (const Case& c : cases) ExpectContentError(c);

    float f[3];
    // 3e38 still fits a float, and -2.5 has an exact binary form, so the comparison below needs no
    // tolerance.
    EXPECT_TRUE(ReadContext::Floats(Json::parse("[1, -2.5, 3e38]"), f, 3));
    EXPECT_EQ(f[1], -2.5f);
    EXPECT_FALSE(ReadContext::Floats(Json::parse("[1, 2, 3]"), f, 2)) << "the count is exact";
    EXPECT_FALSE(ReadContext::Floats(Json::parse("[1, true, 3]"), f, 3));
    EXPECT_FALSE(ReadContext::Floats(Json::parse("[1, -4e38, 3]"), f, 3));
    // One member matches the count of 1, so the refusal must come from the value being an object
    // and not an array.
    EXPECT_FALSE(ReadContext::Floats(Json::parse(R"({"x": 1})"), f, 1));
}

TEST(ReadContext, PathsJoinKeysAndElements) {
    const ReadContext top{"f.json", "", nullptr};
    // The path grows from "" to "parts", "parts[2]" and "parts[2].size": a key gets a dot only
    // when something precedes it, an index never does.
    EXPECT_EQ(top.Field("parts").Item(2).Field("size").path, "parts[2].size");
    EXPECT_EQ(top.Item(0).path, "[0]") << "an array at the top of a file";
    EXPECT_EQ(top.Field("a").file, "f.json");
    EXPECT_EQ(ReadContext::Alternatives({"a"}), "a");
    EXPECT_EQ(ReadContext::Alternatives({"a", "b", "c"}), "a, b or c");
}
