// The damage numbers' test scene in the window: right after a blow, each unit has a fresh
// floating number of its blow's colour just above it; before the first blow there is none.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "render/RunWindow.h"
#include "support/TempDir.h"
#include "testbed/stages/DamageTestStage.h"

using game::DamageTestStage;
using Blow = DamageTestStage::Blow;

namespace {

// Colour classes of the numbers as drawn nearly opaque over the scene (thresholds leave room
// for the font's edges and the blend with what lies behind).
enum class Ink { Orange, Red, Cyan, Yellow, Green, Count };
constexpr int kInks = static_cast<int>(Ink::Count);
const char* const kInkNames[kInks] = {"orange", "red", "cyan", "yellow", "green"};

int Classify(const unsigned char* p) {
    const int r = p[0], g = p[1], b = p[2];
    if (r > 190 && g >= 90 && g <= 170 && b < 70) return static_cast<int>(Ink::Orange);
    if (r > 180 && g < 80 && b < 80) return static_cast<int>(Ink::Red);
    if (r < 90 && g > 190 && b > 190) return static_cast<int>(Ink::Cyan);
    if (r > 190 && g > 180 && b < 80) return static_cast<int>(Ink::Yellow);
    if (r < 90 && g > 190 && b < 90) return static_cast<int>(Ink::Green);
    return -1;
}

Ink InkOf(Blow b) {
    switch (b) {
        case Blow::Normal: return Ink::Orange;
        case Blow::Critical: return Ink::Red;
        case Blow::Skill: return Ink::Cyan;
        case Blow::Miss: return Ink::Yellow;
        case Blow::Heal: return Ink::Green;
    }
    return Ink::Orange;
}

struct UnitShot {
    std::array<int, kInks> ink{};  // pixels of each class in the box above the unit
    Blow last = Blow::Normal;      // the blow the unit took last
};

// Runs the scene to a screenshot at `at` game seconds and counts, per unit, the number
// pixels in a box around the point its texts start from (the unit's node raised by half a
// unit), sized from the unit's height on screen.
struct Shot {
    std::vector<UnitShot> units;
    float hitEvery = 0;  // the stage's period
};

Shot Shoot(float at, const std::filesystem::path& dir) {
    Shot result;
    std::vector<UnitShot>& out = result.units;
    platform::World w;
    w.LoadScene("damage_test");
    render::WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.vsync = false;
    o.audio = false;
    o.screenshotFile =
        (dir / ("damage_" + std::to_string(static_cast<int>(at * 100)) + ".png")).string();
    o.screenshotAt = at;
    EXPECT_EQ(render::RunWindow(w, o), 0);
    int width = 0, height = 0, comp = 0;
    unsigned char* px = stbi_load(o.screenshotFile.c_str(), &width, &height, &comp, 4);
    EXPECT_NE(px, nullptr) << o.screenshotFile;
    platform::GameObject* stageObj = w.Find("Stage");
    platform::GameObject* camObj = w.Find("Main Camera");
    EXPECT_TRUE(stageObj && camObj);
    if (!px || !stageObj || !camObj) {
        if (px) stbi_image_free(px);
        return result;
    }
    auto* stage = stageObj->GetComponent<DamageTestStage>();
    auto* cam = camObj->GetComponent<platform::Camera>();
    if (stage) result.hitEvery = stage->hitEvery;
    EXPECT_EQ(width, platform::Screen::width());
    EXPECT_EQ(height, platform::Screen::height());
    for (size_t slot = 0; stage && cam && slot < stage->units.size(); ++slot) {
        UnitShot shot;
        shot.last = static_cast<Blow>(
            (static_cast<int>(stage->NextBlow(slot)) + DamageTestStage::kBlows - 1) %
            DamageTestStage::kBlows);
        const game::UnitBace* u = stage->units[slot].Get();
        EXPECT_NE(u, nullptr);
        if (!u) continue;
        const platform::Vec3 at3 = u->transform().position() + platform::Vec3{0, 0.5f, 0};
        const platform::Vec3 s = cam->WorldToScreenPoint(at3);
        const float h =
            cam->WorldToScreenPoint(u->transform().position() + platform::Vec3::Up()).y -
            cam->WorldToScreenPoint(u->transform().position() - platform::Vec3::Up()).y;
        const int x0 = std::max(0, static_cast<int>(s.x - 1.6f * h));
        const int x1 = std::min(width - 1, static_cast<int>(s.x + 1.6f * h));
        const int yUp0 = std::max(0, static_cast<int>(s.y - 0.4f * h));
        const int yUp1 = std::min(height - 1, static_cast<int>(s.y + 1.2f * h));
        for (int yUp = yUp0; yUp <= yUp1; ++yUp)
            for (int x = x0; x <= x1; ++x) {
                const int c =
                    Classify(px + 4 * (static_cast<size_t>(height - 1 - yUp) * width + x));
                if (c >= 0) ++shot.ink[static_cast<size_t>(c)];
            }
        out.push_back(shot);
    }
    stbi_image_free(px);
    return result;
}

std::string Describe(const UnitShot& s) {
    std::string d;
    for (int i = 0; i < kInks; ++i)
        d += std::string(kInkNames[i]) + " " + std::to_string(s.ink[i]) + "  ";
    return d;
}

}  // namespace

TEST(DamageTextScene, FreshNumbersOfEachBlowsColourShowAboveTheirUnits) {
    if (!render::CanOpenWindow()) GTEST_SKIP() << "no display: SDL cannot open a window";
    platform::Assets::EnsureDefaultContent();
    const std::filesystem::path dir = testing_support::UniqueTempDir("damage_text_scene");
    std::filesystem::create_directories(dir);

    // Before the first blow: little of any number colour around the units (a sword's hilt is
    // orange); the numbers must add clearly more than that.
    const Shot first = Shoot(0.2f, dir);
    const std::vector<UnitShot>& before = first.units;
    ASSERT_EQ(before.size(), 3u);
    ASSERT_GT(first.hitEvery, 0.2f) << "the control shot must come before the first blow";
    for (size_t i = 0; i < before.size(); ++i)
        for (int k = 0; k < kInks; ++k)
            EXPECT_LT(before[i].ink[k], 40) << "unit " << i << ": " << Describe(before[i]);

    // Just after two different blows of the cycle; between them every colour is the fresh
    // one of some unit.
    const float hitEvery = first.hitEvery;
    std::array<bool, kInks> shown{};
    for (float at : {5 * hitEvery + 0.05f, 7 * hitEvery + 0.05f}) {
        const std::vector<UnitShot> shots = Shoot(at, dir).units;
        ASSERT_EQ(shots.size(), 3u);
        for (size_t i = 0; i < shots.size(); ++i) {
            const int want = static_cast<int>(InkOf(shots[i].last));
            EXPECT_GE(shots[i].ink[want], before[i].ink[want] + 30)
                << "at " << at << " unit " << i << " expected " << kInkNames[want] << ": "
                << Describe(shots[i]);
            shown[want] = true;
        }
    }
    for (int k = 0; k < kInks; ++k) EXPECT_TRUE(shown[k]) << kInkNames[k] << " never tried";
    std::filesystem::remove_all(dir);
}
