/*
 * Checks text measurement and the list of labels drawn from OnGUI. Measuring uses built-in
 * character widths unless a FontMetrics object is installed, and the style's padding is added to
 * the result. Labels are collected during a world frame and read from the UiSystem's draw list,
 * which starts again on the next frame.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/ApproxFontMetrics.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Measures and draws in the same callback and keeps the size, so a test can compare the label's
// rectangle with it and can tell whether the callback ran.
struct Labeller : Component {
    std::string text = "12";
    Vec2 measured;
    void OnGUI() override {
        measured = Gui::CalcSize(text, 20);
        Gui::Label({10, 20, measured.x, measured.y}, text);
    }
};

// Simple enough to check by hand: "abc" at size 10 is 3 x 10 = 30 wide and 20 high, before
// padding.
struct FixedMetrics : FontMetrics {
    float LineWidth(std::string_view s, float size) const override { return s.size() * size; }
    float LineHeight(float size) const override { return 2 * size; }
};

}  // namespace

TEST(Gui, ApproximateMeasurementByCharacterClass) {
    GuiStyle none;
    // With no padding and a font size of 10, the widths below are the plain sums of character
    // widths: 0.6 em is 6, so "100" gives 18.
    none.paddingLeft = none.paddingRight = none.paddingTop = none.paddingBottom = 0;
    none.fontSize = 10;
    struct Case {
        const char* text;
        float width;
    } cases[] = {
        {"", 0},
        {"100", 18},                            // digits 0.6 em
        {"Miss", 8.5f + 0.3f * 10 + 5.2f * 2},  // M wide, i narrow, s other
        {"異世界の扉へ進もう！！", 110},        // full-width 1 em each
        {"a\nabc", 15.6f},                      // widest line
        {"\xff", 6},                            // a bad byte is one replacement character
        {"\xe7\x95", 12},                       // truncated sequence: two bad bytes
    };
    for (auto& c : cases) {
        Vec2 s = Gui::CalcSize(c.text, none);
        EXPECT_NEAR(s.x, c.width, 1e-3f) << c.text;
    }
    // Three lines of 1.2 em each: 3 x 12 = 36.
    EXPECT_NEAR(Gui::CalcSize("a\nb\nc", none).y, 36, 1e-4f);
    // The default label style adds its padding; size 0 is the default font size.
    Vec2 d = Gui::CalcSize("100", 0);
    EXPECT_NEAR(d.x, 3 * 0.6f * GuiStyle::kDefaultFontSize + 4, 1e-3f);
    EXPECT_NEAR(d.y, 1.2f * GuiStyle::kDefaultFontSize + 2, 1e-3f);
}

TEST(Gui, InstalledMetricsReplaceTheApproximation) {
    FixedMetrics fixed;
    Gui::SetFontMetrics(&fixed);
    Vec2 s = Gui::CalcSize("abc", 10);
    // The installed pointer refers to a local object, so it is taken out before that object goes
    // out of scope and before other text is measured.
    Gui::SetFontMetrics(nullptr);
    // Padding also applies to installed metrics: 30 + 4 wide and 20 + 2 high.
    EXPECT_FLOAT_EQ(s.x, 34);
    EXPECT_FLOAT_EQ(s.y, 22);
    EXPECT_NEAR(Gui::CalcSize("abc", 10).x, 15.6f + 4, 1e-4f);
}

TEST(Gui, LabelsOfOnePassAreKeptUntilTheNextFrame) {
    testing_support::TestWorld tw;
    auto* l = tw.world.CreateObject("labels")->AddComponent<Labeller>();
    tw.Frames(1);
    // The reference is taken once and read again after later frames, so the system has to refill
    // this same list.
    auto& list = tw.world.System<UiSystem>().guiDrawList();
    ASSERT_EQ(list.labels().size(), 1u);
    EXPECT_EQ(list.labels()[0].text, "12");
    EXPECT_EQ(list.labels()[0].rect, (Rect{10, 20, l->measured.x, l->measured.y}));
    // The label call passes no size, so the default is recorded even though the text was measured
    // at 20.
    EXPECT_EQ(list.labels()[0].fontSize, GuiStyle::kDefaultFontSize);
    tw.Frames(1);
    EXPECT_EQ(list.labels().size(), 1u);  // one pass per frame, not accumulated
    l->SetEnabled(false);
    tw.Frames(1);
    EXPECT_TRUE(list.labels().empty());
}

TEST(Gui, AnUndrawnWorldKeepsNoLabels) {
    testing_support::TestWorld tw;
    tw.world.SetDrawn(false);
    auto* l = tw.world.CreateObject("labels")->AddComponent<Labeller>();
    tw.Frames(2);
    EXPECT_TRUE(tw.world.System<UiSystem>().guiDrawList().labels().empty());
    EXPECT_GT(l->measured.x, 0) << "the GUI pass itself still runs";
}
