// The glTF models on screen: a skinned knight under GL and GLES alike, its shield on its
// left hand (the right of the picture when it faces the camera), and fifty monsters of
// every kind within the draw-call budget.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/content/Assets.h"
#include "platform/core/World.h"
#include "render/FrameStats.h"
#include "render/RunWindow.h"
#include "testbed/demo/ModelGallery.h"

using namespace platform;

namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                     4];
    }
};

// rc 0 and the picture, or an empty picture when the context could not be had (GLES).
Shot Take(World& w, const std::string& name, float at, bool gles) {
    render::WindowOptions o;
    o.width = 320;
    o.height = 320;
    o.vsync = false;
    o.audio = false;
    o.forceGles = gles;
    o.screenshotFile = ::testing::TempDir() + "/" + name + "_" + std::to_string(getpid()) + ".png";
    o.screenshotAt = at;
    Shot s;
    const int rc = render::RunWindow(w, o);
    if (rc != 0) {
        EXPECT_TRUE(gles) << name << ": the window failed";
        return s;
    }
    int comp = 0;
    unsigned char* d = stbi_load(o.screenshotFile.c_str(), &s.w, &s.h, &comp, 4);
    if (!d) {
        ADD_FAILURE() << "no screenshot " << o.screenshotFile;
        return s;
    }
    s.rgba.assign(d, d + static_cast<size_t>(s.w) * static_cast<size_t>(s.h) * 4);
    stbi_image_free(d);
    std::filesystem::remove(o.screenshotFile);
    return s;
}

// Pixels of the knight's shield blue: far more blue than red or green (the sky is paler).
int ShieldPixels(const Shot& s, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = s.At(x, y);
            if (p[2] > 90 && p[2] > p[0] + 90 && p[2] > p[1] + 70) ++n;
        }
    return n;
}

}  // namespace

class SkinnedDraw : public ::testing::Test {
protected:
    void SetUp() override {
        if (!render::CanOpenWindow()) GTEST_SKIP() << "no display: SDL cannot open a window";
        Assets::EnsureDefaultContent();
    }
};

TEST_F(SkinnedDraw, TheKnightDrawsTheSameUnderGlAndGlesWithItsShieldOnItsLeft) {
    World gl;
    ASSERT_TRUE(render::BuildModelShowcase(gl, "knight", "idle"));
    Shot a = Take(gl, "knight_gl", 0.5f, false);
    ASSERT_FALSE(a.rgba.empty());
    // Facing the camera, the knight's left hand is on the right of the picture.
    // Outside the middle band, where the blue tabard shows on both sides.
    const int right = ShieldPixels(a, a.w * 3 / 5, a.w), left = ShieldPixels(a, 0, a.w * 2 / 5);
    EXPECT_GT(right, 40);
    EXPECT_GT(right, 3 * left) << right << " shield pixels on the right, " << left
                               << " on the left";

    World es;
    ASSERT_TRUE(render::BuildModelShowcase(es, "knight", "idle"));
    Shot b = Take(es, "knight_gles", 0.5f, true);
    if (b.rgba.empty()) GTEST_SKIP() << "no GLES 3.0 context on this display";
    EXPECT_TRUE(render::FrameStats::Last().gles);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    double diff = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        diff += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    EXPECT_LT(diff / static_cast<double>(a.rgba.size()), 2.0) << "mean difference per channel";
}

TEST_F(SkinnedDraw, FiftyModelledMonstersStayWithinFortyDrawCalls) {
    World w;
    render::BuildMonsterCrowd(w, 50);
    Shot s = Take(w, "crowd_models", 0.3f, false);
    ASSERT_FALSE(s.rgba.empty());
    const render::FrameStats& st = render::FrameStats::Last();
    std::printf("50 modelled monsters: %d draw calls, %lld triangles\n", st.drawCalls,
                static_cast<long long>(st.triangles));
    EXPECT_LE(st.drawCalls, 40);
    // Fifty characters of several hundred triangles each were drawn, not their parts.
    EXPECT_GT(st.triangles, 50 * 150);
}
