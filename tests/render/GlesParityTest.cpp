// The phone's render path: the game's own scenes drawn through a desktop GL 3.3 core
// context and through a GLES 3 context (EGL, under Xvfb Mesa's software driver) must look
// the same. Each scene is played once, headless but drawn, to a seeded moment (the lobby,
// the rune choice at the start of the first fight, the fight itself); that one state is then
// drawn by a window of each kind and the two pictures are compared pixel by pixel. Every
// shader the scene renderer builds is compiled by both contexts on the way (a shader one
// of them refuses fails the window's opening).
//
// tools/test runs this under xvfb-run, and tools/setup installs Mesa's EGL and GLES
// drivers, so no context is missing on a machine set up by the project: without a display
// this test skips, except in CI (CI set), where a skip would hide the phone path and fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/adventure/AdModeManager.h"
#include "game/runes/RuneModal.h"
#include "game/ui/UIManager.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "platform/view/Screen.h"
#include "render/FrameStats.h"
#include "render/RunWindow.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include "render/support/WindowTest.h"
#include "support/TestWorld.h"
#include "testbed/adventure/AdventureRun.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

struct Picture {
    std::vector<unsigned char> rgba;
    std::string version;
    bool gles = false;
};

// How far apart two pictures of the same frame are.
struct Difference {
    double meanAbs = 0;       // mean absolute channel difference, 0..255
    double farShare = 0;      // share of pixels with a channel more than kFar apart
    int distinctColours = 0;  // in the first picture, capped: it is no flat fill
    static constexpr int kFar = 24;
};

Difference Compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    Difference d;
    const size_t pixels = a.size() / 4;
    double sum = 0;
    size_t far = 0;
    std::vector<unsigned> seen;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        if (worst > Difference::kFar) ++far;
        const unsigned colour =
            unsigned(a[i * 4]) << 16 | unsigned(a[i * 4 + 1]) << 8 | a[i * 4 + 2];
        if (seen.size() < 256 && std::find(seen.begin(), seen.end(), colour) == seen.end())
            seen.push_back(colour);
    }
    d.meanAbs = sum / double(pixels * 3);
    d.farShare = double(far) / double(pixels);
    d.distinctColours = int(seen.size());
    return d;
}

class GlesParityTest : public testing_support::WindowTest {
protected:
    GlesParityTest() : WindowTest("gles_parity") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (!opened()) return;
        platform::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        if (opened())
            platform::Screen::SetSize(platform::Screen::kDefaultWidth,
                                      platform::Screen::kDefaultHeight);
        WindowTest::TearDown();
    }

    // Draws the world's current state once through a window of the given kind.
    static Picture Draw(platform::World& world, bool gles) {
        Picture p;
        render::WindowOptions o;
        o.title = gles ? "gles" : "gl";
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.audio = false;
        o.forceGles = gles;
        render::Window window;
        std::string error;
        if (!window.Open(o, error)) {
            ADD_FAILURE() << (gles ? "GLES 3" : "GL 3.3 core") << " window: " << error;
            return p;
        }
        EXPECT_EQ(window.drawableWidth(), kWidth);
        EXPECT_EQ(window.drawableHeight(), kHeight);
        // Glyphs the font atlas lacks are added after the frame that first shows them (texts
        // made by code, not found in content): the second frame has them all.
        for (int frame = 0; frame < 2; ++frame) {
            render::FrameStats stats;
            window.Draw(world, stats);
            if (frame == 0) window.Present();
        }
        window.ReadBack(p.rgba);
        p.version = window.contextVersion();
        p.gles = window.isGles();
        return p;
    }

    // Both pictures of the world's current state, compared; kept in RIFTROOMS_SHOT_DIR
    // when that is set, to look at.
    void ExpectSamePicture(platform::World& world, const std::string& name) {
        SCOPED_TRACE(name);
        const Picture gl = Draw(world, false);
        const Picture es = Draw(world, true);
        ASSERT_FALSE(gl.rgba.empty());
        ASSERT_FALSE(es.rgba.empty());
        EXPECT_FALSE(gl.gles) << gl.version;
        EXPECT_TRUE(es.gles) << es.version;
        EXPECT_NE(es.version.find("OpenGL ES 3"), std::string::npos) << es.version;
        ASSERT_EQ(gl.rgba.size(), es.rgba.size());
        if (const char* dir = std::getenv("RIFTROOMS_SHOT_DIR")) {
            std::string error;
            for (const auto& [p, kind] : {std::pair{&gl, "gl"}, std::pair{&es, "gles"}})
                render::Screenshot::WritePng(
                    std::string(dir) + "/parity_" + name + "_" + kind + ".png", kWidth, kHeight,
                    p->rgba, error);
        }
        const Difference d = Compare(gl.rgba, es.rgba);
        std::printf("%s: %s | %s: mean difference %.3f, %.3f%% of pixels far apart\n", name.c_str(),
                    gl.version.c_str(), es.version.c_str(), d.meanAbs, d.farShare * 100);
        EXPECT_GE(d.distinctColours, 64) << "the picture is nearly a flat fill";
        EXPECT_LT(d.meanAbs, 1.0);
        EXPECT_LT(d.farShare, 0.002);
    }
};

game::RuneModal* ShownRuneChoice() {
    game::UIManager* ui = game::UIManager::Instance();
    game::RuneModal* m = ui ? ui->runeModal.Get() : nullptr;
    return m && m->obj && m->obj->activeInHierarchy() ? m : nullptr;
}

}  // namespace

TEST_F(GlesParityTest, TheLobbyLooksTheSameThroughBothContexts) {
    testing_support::TestWorld t(7);
    t.world.LoadScene(0);
    t.Step(2.0f);
    ExpectSamePicture(t.world, "lobby");
}

TEST_F(GlesParityTest, TheRuneChoiceAndTheFightLookTheSameThroughBothContexts) {
    testing_support::TestWorld t(3);
    game::SetupAdventure(t.world);
    ASSERT_TRUE(t.driver.Until([] { return ShownRuneChoice() != nullptr; }, 30));
    t.Frames(20);  // the screen has faded in
    ExpectSamePicture(t.world, "rune_choice");
    // Full auto takes a row after a few seconds; the wave rises and the fight is on.
    ASSERT_TRUE(t.driver.Until([] { return ShownRuneChoice() == nullptr; }, 30));
    t.Step(6.0f);
    const game::AdModeManager* ad = game::AdModeManager::Instance();
    ASSERT_TRUE(ad && ad->QuestStatus() == game::QuestStatus::battle);
    ExpectSamePicture(t.world, "fight");
}
