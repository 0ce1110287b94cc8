#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/gfx/ModelAsset.h"

using platform::ContentError;
using platform::Json;
using platform::ModelAsset;
using platform::PartRole;
using platform::PrimitiveKind;

namespace {

// The tests address these parts by index, so new ones belong at the end. The last part leaves out
// name and role, and its zero height is accepted because it is a plane; a box with a zero size is
// rejected further down.
const char* kFigure = R"({
  "name": "figure",
  "parts": [
    {"name": "torso", "shape": "capsule", "role": "body", "size": [0.4, 0.8, 0.4], "offset": [0, 1.0, 0], "color": [0.2, 0.3, 0.9]},
    {"name": "head", "shape": "sphere", "role": "head", "size": [0.3, 0.3, 0.3], "offset": [0, 1.6, 0]},
    {"name": "arm", "shape": "box", "role": "armR", "size": [0.1, 0.6, 0.1], "offset": [0.3, 1.0, 0], "color": [1, 0, 0, 0.5]},
    {"name": "sword", "shape": "box", "role": "weapon", "size": [0.05, 0.9, 0.05], "offset": [0.3, 0.9, 0.3], "pivot": [0.3, 0.7, 0.3]},
    {"shape": "plane", "size": [2, 0, 2], "offset": [0, 0, 0]}
  ]
})";

}  // namespace

TEST(ModelAsset, ReadsPartsRolesPivotsAndBounds) {
    auto m = ModelAsset::FromJson(Json::parse(kFigure), "models/figure.json", "stem");
    EXPECT_EQ(m->name, "figure");
    ASSERT_EQ(m->parts.size(), 5u);
    EXPECT_EQ(m->parts[0].kind, PrimitiveKind::Capsule);
    EXPECT_EQ(m->parts[0].role, PartRole::Body);
    EXPECT_EQ(m->parts[4].kind, PrimitiveKind::Plane);
    EXPECT_EQ(m->parts[4].role, PartRole::Other);
    EXPECT_FLOAT_EQ(m->parts[2].color.a, 0.5f);
    EXPECT_FLOAT_EQ(m->parts[1].color.r, 1.0f);  // default white
    // Default pivots: waist at the bottom of the body, shoulder at the top of the arm.
    auto pv = [&](PartRole r) { return m->pivots[static_cast<size_t>(r)]; };
    // Each default is the part's centre plus or minus half its height: body 1.0 - 0.4 = 0.6, head
    // 1.6 - 0.15 = 1.45, arm 1.0 + 0.3 = 1.3.
    EXPECT_NEAR(pv(PartRole::Body).y, 0.6f, 1e-6f);
    EXPECT_NEAR(pv(PartRole::Head).y, 1.45f, 1e-6f);
    EXPECT_NEAR(pv(PartRole::ArmR).y, 1.3f, 1e-6f);
    EXPECT_NEAR(pv(PartRole::Weapon).y, 0.7f, 1e-6f);  // explicit pivot wins
    // The 2 by 2 plane sets the sides at -1 and the floor at 0; the top of the head, 1.6 + 0.15 =
    // 1.75, sets the upper limit.
    EXPECT_NEAR(m->boundsMin.x, -1.0f, 1e-6f);
    EXPECT_NEAR(m->boundsMax.y, 1.75f, 1e-6f);
    EXPECT_NEAR(m->boundsMin.y, 0.0f, 1e-6f);
}

TEST(ModelAsset, NameDefaultsToTheFileStem) {
    auto m = ModelAsset::FromJson(Json::parse(R"({"parts":[{"shape":"box"}]})"),
                                  "models/a/crate.json", "crate");
    EXPECT_EQ(m->name, "crate");
}

// A quarter turn about z stands the 2 long box upright, so it reaches 1 in y and only 0.05 in x.
// Bounds taken from the unrotated size would give the reverse.
TEST(ModelAsset, RotatedPartsWidenTheBounds) {
    auto m = ModelAsset::FromJson(
        Json::parse(R"({"parts":[{"shape":"box","size":[2,0.1,0.1],"rotation":[0,0,90]}]})"), "f",
        "f");
    EXPECT_NEAR(m->boundsMax.y, 1.0f, 1e-5f);
    EXPECT_NEAR(m->boundsMax.x, 0.05f, 1e-5f);
}

TEST(ModelAsset, BadContentNamesFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"([])", "<top>"},
        {R"({"parts": []})", "parts"},
        {R"({"parts": [{"shape": "torus"}]})", "parts[0].shape"},
        {R"({"parts": [{"size": [1,1,1]}]})", "parts[0].shape"},
        {R"({"parts": [{"shape": "box", "role": "tail"}]})", "parts[0].role"},
        {R"({"parts": [{"shape": "box"}, {"shape": "box", "size": [1, 0, 1]}]})", "parts[1].size"},
        {R"({"parts": [{"shape": "box", "size": [1, 1]}]})", "parts[0].size"},
        {R"({"parts": [{"shape": "box", "color": "red"}]})", "parts[0].color"},
        {R"({"parts": [{"shape": "capsule", "size": [1, 0.5, 1]}]})", "parts[0].size"},
        {R"({"parts": [{"shape": "box", "colour": [1,1,1]}]})", "parts[0].colour"},
        {R"({"parts": [{"shape": "box"}], "scale": 2})", "scale"},
        {R"({"name": "", "parts": [{"shape": "box"}]})", "name"},
        {R"({"parts": [{"shape": "plane", "surface": "marble"}]})", "parts[0].surface"},
        {R"({"parts": [{"shape": "plane", "surface": 1}]})", "parts[0].surface"},
        {R"({"parts": [{"shape": "plane", "surfaceScale": 0}]})", "parts[0].surfaceScale"},
        {R"({"parts": [{"shape": "plane", "surfaceScale": -2}]})", "parts[0].surfaceScale"},
        {R"({"parts": [{"shape": "plane", "surfaceScale": "big"}]})", "parts[0].surfaceScale"},
        {R"({"surface": "Tiles", "parts": [{"shape": "box"}]})", "surface"},
        {R"({"surfaceScale": 1e9, "parts": [{"shape": "box"}]})", "surfaceScale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ModelAsset::FromJson(Json::parse(c.json), "models/bad.json", "bad");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "models/bad.json");
            EXPECT_EQ(std::string(e.what()).find(c.field) != std::string::npos, true) << e.what();
        }
    }
}

// Parts and the glTF model each name their own surface; both default to plain stones of 1.
TEST(ModelAsset, SurfacesOfPartsAndOfTheGltfModel) {
    auto m = ModelAsset::FromJson(Json::parse(R"({
      "gltf": "adventure/block", "surface": "masonry",
      "parts": [
        {"shape": "plane", "surface": "tiles", "surfaceScale": 1.5},
        {"shape": "plane", "surface": "grass"},
        {"shape": "box"}
      ]})"),
                                  "models/m.json", "m");
    using platform::SurfaceKind;
    EXPECT_EQ(m->surface.kind, SurfaceKind::Masonry);
    EXPECT_FLOAT_EQ(m->surface.scale, 1.0f);
    EXPECT_EQ(m->parts[0].surface.kind, SurfaceKind::Tiles);
    EXPECT_FLOAT_EQ(m->parts[0].surface.scale, 1.5f);
    EXPECT_EQ(m->parts[1].surface.kind, SurfaceKind::Grass);
    EXPECT_EQ(m->parts[2].surface.kind, SurfaceKind::Plain);
    for (int k = 0; k < static_cast<int>(SurfaceKind::Count); ++k) {
        SurfaceKind back{};
        ASSERT_TRUE(platform::SurfaceKindFromName(
            platform::SurfaceKindName(static_cast<SurfaceKind>(k)), back));
        EXPECT_EQ(static_cast<int>(back), k);
    }
}

// A glTF model is named by a path under models/gltf; nothing that could leave that folder.
TEST(ModelAsset, GltfNamesStayInsideTheModelsFolder) {
    auto read = [](const std::string& gltf) {
        return ModelAsset::FromJson(
            Json::parse(R"({"gltf":)" + gltf + R"(,"parts":[{"shape":"box"}]})"), "models/m.json",
            "m");
    };
    EXPECT_EQ(read(R"("monsters/Orc_2-b")")->gltf, "monsters/Orc_2-b");
    EXPECT_EQ(read(R"("knight")")->gltf, "knight");
    EXPECT_TRUE(ModelAsset::FromJson(Json::parse(R"({"parts":[{"shape":"box"}]})"), "m.json", "m")
                    ->gltf.empty());
    for (const char* bad : {R"("")", R"("../secret")", R"("/etc/x")", R"("a//b")", R"("a/")",
                            R"("knight.glb")", R"("a\\b")", R"(3)"}) {
        try {
            read(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), "gltf") << bad;
        }
    }
}
