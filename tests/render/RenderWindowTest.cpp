// Drawing tests: they open a real window (under xvfb-run where there is no display) and
// skip where SDL cannot open one.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gfx/BlobShadow.h"
#include "platform/gfx/GfxSystem.h"
#include "platform/gfx/ModelAsset.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/gfx/Sky.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "render/FrameStats.h"
#include "render/RunWindow.h"
#include "testbed/demo/RenderDemo.h"

using namespace platform;

namespace {

struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned char> data;
    // x from the left, y from the top.
    ColorRGBA At(int x, int y) const {
        const unsigned char* p = &data[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

class RenderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!render::CanOpenWindow()) GTEST_SKIP() << "no display: SDL cannot open a window";
        Assets::EnsureDefaultContent();
    }
    // Runs the window until game time `at` and reads the screenshot back.
    Pixels Shoot(World& w, const std::string& name, float at, int width = 320, int height = 240,
                 bool gles = false, bool stats = false) {
        const char* dir = std::getenv("RIFTROOMS_SHOT_DIR");
        // The process id keeps parallel runs (CTest -j, other build folders) off each other's
        // files.
        std::string path =
            (dir ? std::string(dir) + "/" + name
                 : ::testing::TempDir() + "/" + name + "_" + std::to_string(getpid())) +
            ".png";
        render::WindowOptions o;
        o.title = name;
        o.width = width;
        o.height = height;
        o.vsync = false;
        o.audio = false;
        o.screenshotFile = path;
        o.screenshotAt = at;
        o.forceGles = gles;
        o.showStats = stats;
        Pixels px;
        int rc = render::RunWindow(w, o);
        EXPECT_EQ(rc, 0) << (gles ? "no GLES 3 context (tools/setup installs Mesa's EGL)" : "");
        int comp = 0;
        unsigned char* d = stbi_load(path.c_str(), &px.w, &px.h, &comp, 4);
        if (!d) {
            ADD_FAILURE() << "no screenshot at " << path;
            return px;
        }
        px.data.assign(d, d + static_cast<size_t>(px.w) * px.h * 4);
        stbi_image_free(d);
        if (!dir) std::filesystem::remove(path);  // kept only when asked for (to look at)
        return px;
    }
    static std::unique_ptr<ModelAsset> Cube(ColorRGBA c) {
        Json j = {{"parts", {{{"shape", "box"}, {"size", {1, 1, 1}}, {"color", {c.r, c.g, c.b}}}}}};
        return ModelAsset::FromJson(j, "test", "cube");
    }
    GameObject* Place(World& w, const ModelAsset* m, Vec3 pos, int layer = 0) {
        GameObject* o = w.CreateObject("cube");
        o->SetLayer(layer);
        o->transform().SetPosition(pos);
        o->AddComponent<ModelRenderer>()->model = m;
        return o;
    }
    // A screen canvas with a 40x30 yellow image in its bottom-left corner.
    static GameObject* CornerImage(World& w, GameObject*& canvasObj) {
        canvasObj = w.CreateObject("canvas");
        canvasObj->AddComponent<Canvas>();
        GameObject* img = w.CreateObject("img");
        img->transform().SetParent(&canvasObj->transform(), false);
        auto* rt = img->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = {40, 30};
        img->AddComponent<Image>()->color = {1, 1, 0, 1};
        return img;
    }
    static Camera* MakeCamera(World& w, ColorRGBA bg) {
        GameObject* cam = w.CreateObject("cam");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -5});
        auto* c = cam->AddComponent<Camera>();
        c->fieldOfView = 60;
        c->backgroundColor = bg;
        c->cullingMask = ~(1u << 9);
        return c;
    }
};

bool Near(ColorRGBA a, ColorRGBA b, float tol) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol;
}

}  // namespace

// A red cube in the middle, a hidden-layer cube on the left, a flashing cube on the right,
// a yellow UI rectangle in the bottom-left corner, dark blue behind.
TEST_F(RenderWindowTest, KnownSceneShowsItsColoursWhereExpected) {
    World w;
    const ColorRGBA bg{0.1f, 0.1f, 0.4f, 1};
    MakeCamera(w, bg);
    auto red = Cube({0.9f, 0.1f, 0.1f});
    auto grey = Cube({0.5f, 0.5f, 0.5f});
    Place(w, red.get(), {0, 0, 0});
    Place(w, grey.get(), {-2.2f, 0, 0}, 9);  // culled by the camera's mask
    GameObject* flash = Place(w, grey.get(), {2.2f, 0, 0});
    auto* fr = flash->GetComponent<ModelRenderer>();
    fr->SetColor("_FlatRimColor", {0, 1, 0, 1});
    fr->SetFloat("_FlatRimSize", 1);

    GameObject* canvasObj = nullptr;
    CornerImage(w, canvasObj);
    // A cooldown-style radial fill: a quarter, clockwise from the top, in the top-right corner.
    GameObject* dial = w.CreateObject("dial");
    dial->transform().SetParent(&canvasObj->transform(), false);
    auto* drt = dial->AddComponent<RectTransform>();
    drt->anchorMin = drt->anchorMax = {1, 1};
    drt->pivot = {1, 1};
    drt->sizeDelta = {60, 60};
    auto* dialImg = dial->AddComponent<Image>();
    dialImg->color = {1, 0, 1, 1};
    dialImg->fillMethod = FillMethod::Radial360;
    dialImg->fillOrigin = 2;
    dialImg->fillAmount = 0.25f;
    // A world-space canvas (unit bars): 1 x 0.2 world units, 1.2 above the red cube.
    GameObject* bar = w.CreateObject("bar");
    bar->transform().SetPosition({0, 1.2f, 0});
    bar->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto* brt = bar->AddComponent<RectTransform>();
    brt->sizeDelta = {100, 20};
    GameObject* barFill = w.CreateObject("barFill");
    barFill->transform().SetParent(&bar->transform(), false);
    auto* frt = barFill->AddComponent<RectTransform>();
    frt->anchorMin = {0, 0};
    frt->anchorMax = {1, 1};
    frt->sizeDelta = {0, 0};
    barFill->AddComponent<Image>()->color = {0, 1, 1, 1};

    Pixels px = Shoot(w, "known_scene", 0.1f);
    ASSERT_EQ(px.w, 320);
    ASSERT_EQ(px.h, 240);
    ColorRGBA centre = px.At(160, 120);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_LT(centre.g, 0.15f);
    EXPECT_LT(centre.b, 0.15f);
    EXPECT_TRUE(Near(px.At(5, 5), bg, 0.02f));  // background in the corner
    // The hidden cube would cover this point; it must show the background.
    int hiddenX = 160 - static_cast<int>(2.2f / (5 * std::tan(30 * kDeg2Rad)) * 120);
    EXPECT_TRUE(Near(px.At(hiddenX, 120), bg, 0.02f));
    // The flashing cube is green (its rim covers nearly all of it), not grey.
    int flashX = 320 - (hiddenX);
    ColorRGBA f = px.At(flashX, 120);
    EXPECT_GT(f.g, f.r + 0.2f);
    // UI rectangle: bottom-left 40 x 30 pixels.
    EXPECT_TRUE(Near(px.At(20, 240 - 15), {1, 1, 0, 1}, 0.02f));
    // Radial fill: the top-right quarter of the dial (centre 290, 30) is filled, the others not.
    EXPECT_TRUE(Near(px.At(300, 20), {1, 0, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(px.At(280, 20), bg, 0.02f));
    EXPECT_TRUE(Near(px.At(300, 40), bg, 0.02f));
    EXPECT_TRUE(Near(px.At(280, 40), bg, 0.02f));
    // The world-space bar is projected above the cube: 1.2 units up is 50 pixels up here.
    int barY = 120 - static_cast<int>(1.2f / (5 * std::tan(30 * kDeg2Rad)) * 120);
    EXPECT_TRUE(Near(px.At(160, barY), {0, 1, 1, 1}, 0.02f));
    // One world unit at 5 units' distance is 41.6 pixels: the bar ends 21 pixels right.
    EXPECT_TRUE(Near(px.At(160 + 16, barY), {0, 1, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(px.At(160 + 26, barY), bg, 0.02f));
}

// Shadows on a white floor seen from straight above (20.8 pixels a world unit, +z up the
// screen): one stretched along z, one rounded square and one disc of the same size.
TEST_F(RenderWindowTest, BlobShadowsTakeTheirPropsShape) {
    World w;
    Camera* cam = MakeCamera(w, {0.1f, 0.1f, 0.4f, 1});
    cam->transform().SetPosition({0, 10, 0});
    cam->transform().SetEulerAngles({90, 0, 0});
    auto white = Cube({1, 1, 1});
    GameObject* floor = Place(w, white.get(), {0, -0.5f, 0});
    floor->transform().SetLocalScale({30, 1, 30});
    auto shadow = [&](Vec3 at, float radius, float depth, bool box) {
        GameObject* o = w.CreateObject("shadow");
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<BlobShadow>();
        s->radius = radius;
        s->depth = depth;
        s->box = box;
        s->opacity = 1;
    };
    shadow({-4, 0, 0}, 0.8f, 3, false);
    shadow({0, 0, 0}, 1.5f, 0, true);
    shadow({4, 0, 0}, 1.5f, 0, false);
    Pixels px = Shoot(w, "blob_shadows", 0.05f);
    ASSERT_EQ(px.w, 320);
    const float perUnit = 120 / (10 * std::tan(30 * kDeg2Rad));
    auto at = [&](float x, float z) {
        return px.At(160 + static_cast<int>(std::lround(x * perUnit)),
                     120 - static_cast<int>(std::lround(z * perUnit)));
    };
    const float lit = at(-6, 4).r;  // the floor far from every shadow
    ASSERT_GT(lit, 0.3f);
    // Stretched: dark two units along z, nothing 1.6 units along x.
    EXPECT_LT(at(-4, 2).r, lit - 0.15f);
    EXPECT_NEAR(at(-4 + 1.6f, 0).r, lit, 0.03f);
    // At a corner of the square a disc has faded out, the rounded square has not.
    EXPECT_NEAR(at(4 + 1, 1).r, lit, 0.05f);
    EXPECT_LT(at(1, 1).r, at(4 + 1, 1).r - 0.08f);
    // Both dark in the middle.
    EXPECT_LT(at(0, 0).r, lit * 0.3f);
    EXPECT_LT(at(4, 0).r, lit * 0.3f);
}

TEST_F(RenderWindowTest, SkyReplacesTheBackgroundAndFollowsTheTimeOfDay) {
    World noon;
    MakeCamera(noon, {0, 0, 0, 1});
    noon.CreateObject("sky")->AddComponent<Sky>()->timeOfDay = 0.5f;
    Pixels day = Shoot(noon, "sky_noon", 0.05f);
    ColorRGBA top = day.At(160, 10);
    EXPECT_GT(top.b, top.r);  // blue sky above
    EXPECT_GT(top.b, 0.4f);
    World dusk;
    MakeCamera(dusk, {0, 0, 0, 1});
    dusk.CreateObject("sky")->AddComponent<Sky>()->timeOfDay = 1.0f;
    Pixels evening = Shoot(dusk, "sky_dusk", 0.05f);
    ColorRGBA topDusk = evening.At(160, 10);
    EXPECT_LT(topDusk.r + topDusk.g + topDusk.b, top.r + top.g + top.b - 0.3f);
}

// The phone path: the same shaders under a GLES 3.0 context draw the same picture.
TEST_F(RenderWindowTest, GlesContextDrawsTheSameScene) {
    World w;
    const ColorRGBA bg{0.1f, 0.1f, 0.4f, 1};
    MakeCamera(w, bg);
    auto red = Cube({0.9f, 0.1f, 0.1f});
    Place(w, red.get(), {0, 0, 0});
    w.CreateObject("sky")->AddComponent<Sky>()->timeOfDay = 0.5f;
    Pixels px = Shoot(w, "gles_scene", 0.05f, 320, 240, true);
    ASSERT_FALSE(px.data.empty());
    EXPECT_TRUE(render::FrameStats::Last().gles);
    ColorRGBA centre = px.At(160, 120);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_LT(centre.g, 0.15f);
    ColorRGBA top = px.At(160, 10);
    EXPECT_GT(top.b, top.r);
}

TEST_F(RenderWindowTest, FiftyUnitsStayWithinFortyDrawCalls) {
    World w;
    render::BuildRenderCrowd(w, 50);
    Pixels px = Shoot(w, "crowd50", 0.2f, 640, 360);
    const render::FrameStats& s = render::FrameStats::Last();
    std::printf("50 units: %d draw calls, %lld triangles, %d parts, %d particles\n", s.drawCalls,
                static_cast<long long>(s.triangles), s.modelInstances, s.particles);
    EXPECT_GT(s.modelInstances, 50 * 3);
    EXPECT_LE(s.drawCalls, 40);
    // Something other than the sky was drawn in the middle of the picture.
    EXPECT_FALSE(Near(px.At(320, 250), px.At(320, 5), 0.05f));
}

TEST_F(RenderWindowTest, DemoSceneDraws) {
    World w;
    render::BuildRenderDemo(w);
    Pixels px = Shoot(w, "render_demo", 1.0f, 1280, 720, false, true);
    const render::FrameStats& s = render::FrameStats::Last();
    std::printf("demo: %d draw calls, %lld triangles, %d parts, %d particles\n", s.drawCalls,
                static_cast<long long>(s.triangles), s.modelInstances, s.particles);
    EXPECT_GT(s.particles, 10);
    EXPECT_LE(s.drawCalls, 40);
    EXPECT_EQ(px.w, 1280);
    // The statistics overlay's dark box sits in the top-left corner over the sky.
    ColorRGBA box = px.At(8, 8);
    EXPECT_LT(box.r + box.g + box.b, 1.0f);
}

namespace {
// Destroys its own object in the first frame at or after `at`, the frame the screenshot takes.
class DestroyAt : public Component {
public:
    float at = 0;
    void Update() override {
        if (Time::time() + 1e-6 >= at) World::Current().Destroy(&gameObject(), 0);
    }
};
}  // namespace

// An image destroyed during a frame is freed at that frame's end, before the window draws:
// the frame must be drawn without it rather than from a draw list that still points at it.
TEST_F(RenderWindowTest, AnImageDestroyedInTheFrameIsNotDrawn) {
    World w;
    MakeCamera(w, {0, 0, 0.2f, 1});
    GameObject* canvasObj = nullptr;
    GameObject* img = CornerImage(w, canvasObj);
    img->AddComponent<DestroyAt>()->at = 0.5f;
    Pixels px = Shoot(w, "destroyed_image", 0.5f);
    ASSERT_FALSE(px.data.empty());
    EXPECT_FALSE(Near(px.At(20, 240 - 15), {1, 1, 0, 1}, 0.1f));
}

namespace {
// Gives its Text the string `text` in the first frame at or after `at`, as a screen that
// opens fills its labels.
class ShowTextAt : public Component {
public:
    float at = 0;
    std::string text;
    void Update() override {
        if (Time::time() + 1e-6 >= at)
            if (auto* t = GetComponent<Text>(); t && t->text != text) t->text = text;
    }
};
}  // namespace

// Characters no content string holds reach the atlas before the frame that first shows
// them is drawn: that frame looks as every later one does, never a row of "?".
TEST_F(RenderWindowTest, ATextIsDrawnWithItsOwnGlyphsFromItsFirstFrame) {
    auto shoot = [&](const std::string& name, float showAt) {
        World w;
        MakeCamera(w, {0, 0, 0.2f, 1});
        GameObject* canvas = w.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        GameObject* label = w.CreateObject("label");
        label->transform().SetParent(&canvas->transform(), false);
        auto* rt = label->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = {300, 100};
        auto* t = label->AddComponent<Text>();
        t->fontSize = 80;
        auto* show = label->AddComponent<ShowTextAt>();
        show->at = showAt;
        show->text = "ΩЖΨ";
        return Shoot(w, name, 0.5f);
    };
    const Pixels first = shoot("glyphs_first_frame", 0.5f);
    const Pixels later = shoot("glyphs_later_frame", 0.1f);
    ASSERT_FALSE(first.data.empty());
    ASSERT_EQ(first.data.size(), later.data.size());
    int differ = 0, lit = 0;
    for (int y = 240 - 100; y < 240; ++y)
        for (int x = 0; x < 300; ++x) {
            differ += !Near(first.At(x, y), later.At(x, y), 0.02f);
            lit += first.At(x, y).g > 0.5f;
        }
    EXPECT_GT(lit, 200) << "the text is drawn";
    EXPECT_EQ(differ, 0);
}
