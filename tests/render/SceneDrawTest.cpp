// Every content scene opens in the window and draws a picture (not one flat colour), and
// its units stay within the draw-call budget.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/content/Assets.h"
#include "platform/core/World.h"
#include "render/FrameStats.h"
#include "render/RunWindow.h"

using namespace platform;

TEST(SceneDraw, EveryContentSceneDrawsAPicture) {
    if (!render::CanOpenWindow()) GTEST_SKIP() << "no display: SDL cannot open a window";
    Assets::EnsureDefaultContent();
    namespace fs = std::filesystem;
    fs::path dir = fs::path(Assets::DefaultContentDir()) / "scenes";
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no scenes";
    for (auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        // Names the scene in any failure below, as one test covers the whole folder.
        SCOPED_TRACE(name);
        World w;
        w.LoadScene(name);
        render::WindowOptions o;
        o.width = 480;
        o.height = 270;
        o.vsync = false;
        o.audio = false;
        o.screenshotFile =
            ::testing::TempDir() + "/scene_" + name + "_" + std::to_string(getpid()) + ".png";
        o.screenshotAt = 1.0f;
        // Must succeed before the next checks: the draw-call count and the screenshot are both
        // results of this run.
        ASSERT_EQ(render::RunWindow(w, o), 0);
        EXPECT_LE(render::FrameStats::Last().drawCalls, 40);
        int width = 0, height = 0, comp = 0;
        // Asking for 4 channels fixes the pixel stride at 4 bytes, whatever the PNG holds.
        unsigned char* px = stbi_load(o.screenshotFile.c_str(), &width, &height, &comp, 4);
        ASSERT_NE(px, nullptr);
        int distinct = 0;
        // Counts pixels whose red, green and blue differ from the top-left pixel's, leaving alpha
        // out, and stops at ten. Two colours are therefore enough to pass, if ten pixels have the
        // second one.
        for (int i = 1; i < width * height && distinct < 10; ++i)
            if (std::memcmp(px + 4 * i, px, 3) != 0) ++distinct;
        stbi_image_free(px);
        std::filesystem::remove(o.screenshotFile);
        EXPECT_GE(distinct, 10) << "a flat picture";
    }
}
