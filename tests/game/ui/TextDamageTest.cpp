#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/frame/Settings.h"
#include "game/support/UnitFixture.h"
#include "game/ui/DamageTextColors.h"
#include "game/ui/TextDamage.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using game::TextDamage;
using game::TextDamageManager;
using game::TextDamageWay;
using game_test::UnitFixture;

namespace {

// With the default 60-degree camera and a 720-pixel screen, two world units at distance d
// are 720 / (d tan 30) pixels high: 10.39 gives 120 pixels, 31.17 gives 40.
struct TextScene {
    UnitFixture f;
    platform::GameObject* unit;
    explicit TextScene(float distance) {
        f.WithCamera({0, 0, -distance}, {0, 0, 0});
        unit = f.world().CreateObject("Unit");
        // Entries of an earlier scene would otherwise distort the size checks.
        TextDamageManager::texts().clear();
    }
    // Returns the newest text in the list. It needs damage numbers switched on: when they are off
    // NewText adds nothing, and back() on an empty list is undefined.
    TextDamage* Raise(int size = 100, platform::ColorRGBA color = {1, 1, 1, 1}) {
        f.texts->NewText("-12", &unit->transform(), color, size);
        return TextDamageManager::texts().back().Get();
    }
};

}  // namespace

TEST(TextDamage, FontGrowsWithTheUnitsHeightOnScreen) {
    struct Case {
        float distance;
        int size;
        int h;
        int font;
    };
    // All three rows fit font = size / 2 + h / 4: 50 + 30 = 80, 50 + 10 = 60 and 75 + 30 = 105.
    // The distances put the exact heights just above 120 and 40, so cutting off the fraction still
    // gives those whole numbers.
    const Case cases[] = {{10.39f, 100, 120, 80}, {31.17f, 100, 40, 60}, {10.39f, 150, 120, 105}};
    for (const auto& c : cases) {
        TextScene s(c.distance);
        EXPECT_EQ(s.f.texts->ScreenPosition(s.unit->transform()), c.h) << c.distance;
        TextDamage* t = s.Raise(c.size);
        ASSERT_NE(t, nullptr);
        s.f.Frames(1);
        ASSERT_TRUE(t->m_Text);
        EXPECT_EQ(t->m_Text->fontSize, c.font) << c.distance << " size " << c.size;
        EXPECT_EQ(t->m_Text->text, "-12");
    }
}

// Alpha falls by 1.5 a second, so a text that starts opaque has 0.1 left after 0.6 s and is gone
// after 0.67 s, before the check at 0.7 s.
TEST(TextDamage, StartsUnderTheCanvasFirstAndFadesOutInTwoThirdsOfASecond) {
    TextScene s(10.39f);
    TextDamage* t = s.Raise(100, {1, 1, 1, 1});
    EXPECT_EQ(t->transform().parent(), s.f.texts->CanvasParent.Get());
    EXPECT_EQ(t->transform().GetSiblingIndex(), 0);
    EXPECT_FLOAT_EQ(t->Ycountervail, 2);
    EXPECT_FLOAT_EQ(t->Yquickness, 10);
    EXPECT_EQ(t->m_Size, 100);

    s.f.Step(0.6f);
    ASSERT_EQ(TextDamageManager::texts().size(), 1u);
    // One frame of fading is 0.025, so the tolerance allows for a frame more or less.
    EXPECT_NEAR(t->m_Color.a, 1 - 0.6f * 1.5f, 0.03f);
    ASSERT_TRUE(t->LayoutRoot);
    EXPECT_FLOAT_EQ(t->LayoutRoot->alpha, t->m_Color.a);
    EXPECT_FLOAT_EQ(t->m_Text->color.a, t->m_Color.a);
    s.f.Step(0.1f);
    EXPECT_TRUE(TextDamageManager::texts().empty());
    // The text is moved under the pool's object, not destroyed, so t can still be read.
    EXPECT_TRUE(t->transform().IsChildOf(game::PoolManager::Instance().poolObj.Get()));
}

TEST(TextDamage, DriftDirections) {
    struct Case {
        TextDamageWay way;
        int xSign;   // screen right is positive
        float rise;  // vertical factor
    };
    // Up has to stay first: the other rows divide by its rise. Go by xSign, not the names: LeftUp
    // ends to the right of its start and RightUp to the left.
    const Case cases[] = {{TextDamageWay::Up, 0, 0.15f},
                          {TextDamageWay::Left, -1, 0.1f},
                          {TextDamageWay::Right, +1, 0.1f},
                          {TextDamageWay::LeftUp, +1, 0.12f},
                          {TextDamageWay::RightUp, -1, 0.12f}};
    float riseOfUp = 0;
    for (const auto& c : cases) {
        TextScene s(10.39f);
        TextDamage* t = s.Raise();
        // Replaces the randomly drawn direction before the first frame can use it.
        t->movement = c.way;
        s.f.Frames(12);
        // Vertical drift starts at 2, so that is taken off first. Comparing with Up cancels frame
        // time and unit height: Left should rise 0.1 / 0.15, two thirds as far.
        const float rise = t->Ycountervail - 2;
        EXPECT_GT(rise, 0) << game::NameOf(c.way);
        if (c.xSign == 0) {
            EXPECT_FLOAT_EQ(t->Xcountervail, 0);
            riseOfUp = rise;
        } else {
            EXPECT_EQ(t->Xcountervail > 0 ? 1 : -1, c.xSign) << game::NameOf(c.way);
            EXPECT_NEAR(rise / riseOfUp, c.rise / 0.15f, 1e-3f) << game::NameOf(c.way);
        }
    }
}

TEST(TextDamage, FarTextsStopMovingButStillFade) {
    // At this distance two world units are only about 12 pixels high.
    TextScene s(100);
    TextDamage* t = s.Raise();
    s.f.Frames(2);
    const platform::Vec2 placed = t->Rect->anchoredPosition;
    EXPECT_EQ(placed, (platform::Vec2{0, 0}));
    s.f.Step(0.3f);
    EXPECT_EQ(t->Rect->anchoredPosition, placed);
    // Two frames and 0.3 s leave an alpha of about 0.5. The further 0.4 s takes the total past the
    // 0.67 s a text lasts.
    EXPECT_LT(t->m_Color.a, 0.6f);
    s.f.Step(0.4f);
    EXPECT_TRUE(TextDamageManager::texts().empty());
}

TEST(TextDamage, NearTextsArePlacedAtTheirViewportPoint) {
    TextScene s(10.39f);
    TextDamage* t = s.Raise();
    s.f.Frames(1);
    // The anchor point (0, 0.5, 0) lies on the camera's axis horizontally.
    EXPECT_NEAR(t->Rect->anchorMin.x, 0.5f, 1e-4f);
    EXPECT_EQ(t->Rect->anchorMin, t->Rect->anchorMax);
    // The anchor point is half a unit above the axis, hence above the middle of the screen.
    EXPECT_GT(t->Rect->anchorMin.y, 0.5f);
}

TEST(TextDamage, PlacedAtItsViewportPointLessHalfItsWidthPlusItsDrift) {
    struct Case {
        TextDamageWay way;
        float vertical, horizontal;
    };
    const Case cases[] = {{TextDamageWay::Up, 0.15f, 0},
                          {TextDamageWay::Left, 0.1f, -0.06f},
                          {TextDamageWay::Right, 0.1f, 0.06f},
                          {TextDamageWay::LeftUp, 0.12f, 0.03f},
                          {TextDamageWay::RightUp, 0.12f, -0.03f}};
    const float dt = 1.0f / 60.0f;  // the test world's frame
    for (const Case& c : cases) {
        TextScene s(10.39f);
        // Off the camera's axis and raised, so neither viewport coordinate is a half.
        s.unit->transform().SetPosition({1.5f, 0.8f, 0});
        TextDamage* t = s.Raise(100);
        t->movement = c.way;
        // The unit and camera stay still, so one height serves all three frames.
        const int h = s.f.texts->ScreenPosition(s.unit->transform());
        ASSERT_GT(h, 0);
        float quick = 10, x = 0, y = 2;
        for (int frame = 0; frame < 3; ++frame) {
            s.f.Frames(1);
            // The speed grows before it is used, and the order shows in the result. For Up with h
            // = 120 the first frame gives quick = 10.025 and y = 2 + 4 * 0.15 * 10.025 = 8.015.
            quick += dt * 1.5f;
            y += dt * 2 * h * c.vertical * quick;
            x += dt * 2 * h * c.horizontal * quick;
        }
        const char* name = game::NameOf(c.way);
        EXPECT_NEAR(t->Yquickness, quick, 1e-4f) << name;
        EXPECT_NEAR(t->Ycountervail, y, 1e-3f) << name;
        EXPECT_NEAR(t->Xcountervail, x, 1e-3f) << name;

        const platform::Vec3 v = s.f.camera->WorldToViewportPoint(s.unit->transform().position() +
                                                                  platform::Vec3{0, 0.5f, 0});
        // Near the middle of the screen a text wrongly pinned to 0.5 would pass too.
        ASSERT_GT(std::fabs(v.x - 0.5f), 0.05f);
        const platform::Vec2 size = platform::Gui::CalcSize("-12", 0);
        ASSERT_GT(size.x, 0);
        EXPECT_NEAR(t->Rect->anchorMin.x, v.x, 1e-5f) << name;
        EXPECT_NEAR(t->Rect->anchorMin.y, v.y, 1e-5f) << name;
        EXPECT_EQ(t->Rect->anchorMax, t->Rect->anchorMin) << name;
        // Half the width centres the text, while the line below adds the full height. The viewport
        // coordinates enter as bare fractions of less than a pixel, but the tolerance is tight
        // enough to notice if they are dropped.
        EXPECT_NEAR(t->Rect->anchoredPosition.x, v.x - size.x / 2 + x, 1e-3f) << name;
        EXPECT_NEAR(t->Rect->anchoredPosition.y, size.y + y - v.y, 1e-3f) << name;
    }
}

// The unit still exists during the first frame. The second returns a, the older text, and the
// third returns b.
TEST(TextDamage, TextsOfADestroyedUnitGoBackOnePerPass) {
    TextScene s(10.39f);
    TextDamage* a = s.Raise();
    TextDamage* b = s.Raise();
    s.f.world().Destroy(s.unit);
    s.f.Frames(1);  // destroyed at the end of this frame
    s.f.Frames(1);
    EXPECT_EQ(TextDamageManager::texts().size(), 1u);
    EXPECT_TRUE(a->transform().IsChildOf(game::PoolManager::Instance().poolObj.Get()));
    s.f.Frames(1);
    EXPECT_TRUE(TextDamageManager::texts().empty());
    EXPECT_TRUE(b->transform().IsChildOf(game::PoolManager::Instance().poolObj.Get()));
}

TEST(TextDamage, SwitchedOffShowsNothingAndLeavesTheRandomStreamAsWhenShown) {
    // A display setting must not change a seeded run: the drift is drawn either way.
    game::GameSettings& settings = game::Settings::Current();
    // The settings outlive the test, so the old value is put back at the end. Only non-fatal
    // checks stand in between, so a failed one cannot skip that.
    const bool was = settings.damageNumbers;
    uint32_t after[2];
    for (bool shown : {true, false}) {
        TextScene s(10.39f);
        settings.damageNumbers = shown;
        // Seeded after the scene is built, so that only NewText can draw numbers before NextUInt
        // samples the stream.
        platform::Random::InitState(7);
        // Called directly because Raise would read the back of an empty list when texts are off.
        s.f.texts->NewText("-12", &s.unit->transform(), {1, 1, 1, 1}, 100);
        EXPECT_EQ(TextDamageManager::texts().size(), shown ? 1u : 0u);
        after[shown ? 0 : 1] = platform::Random::NextUInt();
    }
    settings.damageNumbers = was;
    EXPECT_EQ(after[0], after[1]);
}

namespace {
// Relative luminance and contrast ratio as the web's accessibility rules define them.
double Channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(platform::ColorRGBA c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
double Contrast(platform::ColorRGBA a, platform::ColorRGBA b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

// Every number's fill stands off its dark outline by at least 4.5:1, and the outline is at
// least 2 px wide on a 1080p screen (canvas units are pixels there), so no backdrop, grass,
// floor or the white of a hit flash, ever touches the fill.
TEST(TextDamage, TheOutlineStandsOffEveryFillColour) {
    platform::Assets::EnsureDefaultContent();
    const platform::GameObject* t = platform::Assets::Get().Load("TextDamage");
    ASSERT_NE(t, nullptr);
    const auto* text = t->GetComponent<platform::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->outlineWidth, 2.0f);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->outlineColor.a, 1.0f);
    for (const platform::ColorRGBA& fill : game::damage_colors::kAll) {
        SCOPED_TRACE(testing::Message() << fill.r << " " << fill.g << " " << fill.b);
        EXPECT_GE(Contrast(fill, text->outlineColor), 4.5);
    }
}
