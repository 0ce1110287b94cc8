#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace platform;
using ui_test::UiFixture;

namespace {
// Compares within 0.001 because the rectangles come from float arithmetic. A mismatch is reported
// for each side separately and does not stop the test.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}
}  // namespace

TEST_F(UiFixture, AnchorsPivotAndScaleFactorPlaceRects) {
    canvas->scaleFactor = 2;  // the canvas is 640 x 360 units on a 1280 x 720 screen
    // The size is added to the span between the anchors, and the position moves the pivot away
    // from the anchor. For the bottom-right row the anchor is at (640, 0), the pivot lands at
    // (630, 10) and the box covers 530 to 630 by 10 to 60 units; doubled, that is (1060, 20, 200,
    // 100).
    struct Case {
        Vec2 aMin, aMax, pivot, pos, size;
        Rect screen;
    } cases[] = {
        // stretched with a 10-unit margin
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {20, 20, 1240, 680}},
        // bottom-right corner, 10 units in
        {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1060, 20, 200, 100}},
        // centred
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {540, 260, 200, 200}},
        // top band, full width
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {0, 640, 1280, 80}},
    };
    for (auto& c : cases) {
        GameObject* o = tw.world.CreateObject("e");
        o->transform().SetParent(&canvasObject->transform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.aMin;
        rt->anchorMax = c.aMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        Rect r;
        ASSERT_TRUE(rt->GetScreenRect(r));
        ExpectRect(r, c.screen.x, c.screen.y, c.screen.width, c.screen.height);
    }
}

TEST_F(UiFixture, ChildrenLayOutInsideParentsAndScaleAboutThePivot) {
    RectTransform* panel = Element("panel", nullptr, 100, 100, 200, 100);
    RectTransform* child = Element("child", &panel->gameObject(), 0, 0, 0, 0);
    child->anchorMin = {0.5f, 0};
    child->anchorMax = {1, 1};  // right half of the panel
    Rect r;
    ASSERT_TRUE(child->GetScreenRect(r));
    // The panel covers x from 100 to 300, so its right half starts at 200. The child's own size is
    // zero and adds nothing to the anchor span.
    ExpectRect(r, 200, 100, 100, 100);
    ExpectRect(child->rect(), 0, 0, 100, 100);  // pivot at its bottom-left corner

    panel->transform().SetLocalScale({2, 2, 1});  // pivot is the panel's bottom-left
    ASSERT_TRUE(child->GetScreenRect(r));
    // The child starts 100 units into the panel, now drawn as 200 pixels: 100 + 200 = 300. Its 100
    // x 100 units double in the same way.
    ExpectRect(r, 300, 100, 200, 200);
    ExpectRect(child->rect(), 0, 0, 100, 100);  // local size is unchanged

    Vec2 local;
    ASSERT_TRUE(child->ScreenPointToLocalPoint({400, 150}, local));
    // The inverse of the scaling above: (400 - 300) / 2 = 50 and (150 - 100) / 2 = 25.
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
}

TEST_F(UiFixture, ElementsOutsideAScreenCanvasHaveNoScreenRect) {
    GameObject* loose = tw.world.CreateObject("loose");
    auto* rt = loose->AddComponent<RectTransform>();
    Rect r;
    Vec2 p;
    EXPECT_FALSE(rt->GetScreenRect(r));
    EXPECT_FALSE(rt->ScreenPointToLocalPoint({1, 1}, p));
    // Without a canvas there is nothing to lay out against, so the rectangle is all zeros.
    EXPECT_EQ(rt->rect(), Rect{});
    canvas->renderMode = RenderMode::WorldSpace;
    RectTransform* inWorld = Element("w", nullptr, 0, 0, 10, 10);
    EXPECT_FALSE(inWorld->GetScreenRect(r));
}

TEST_F(UiFixture, ReferenceResolutionSetsTheScaleFactor) {
    canvas->referenceResolution = {1920, 1080};
    // At 1920 x 540 the width ratio is 1 and the height ratio 0.5. A match of 0 takes the width, 1
    // takes the height, and 0.5 gives the geometric mean, about 0.707, not the average of 0.75.
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {{1280, 720, 0.0f, 2.0f / 3.0f},
                 {1280, 720, 1.0f, 2.0f / 3.0f},
                 {1920, 540, 0.0f, 1.0f},
                 {1920, 540, 1.0f, 0.5f},
                 {1920, 540, 0.5f, std::sqrt(0.5f)}};
    for (auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        // Layout() is what writes scaleFactor from the screen size and the match value.
        ui().Layout();
        EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-5f) << c.w << "x" << c.h << " " << c.match;
    }
}

TEST_F(UiFixture, DrawOrderFollowsHierarchyAndCarriesGroupAlpha) {
    Image* back = ImageAt("back", nullptr, 0, 0, 100, 100);
    Image* front = ImageAt("front", nullptr, 0, 0, 100, 100);
    Image* inner = ImageAt("inner", &back->gameObject(), 0, 0, 10, 10);
    back->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->color = {1, 0, 0, 0.8f};
    ImageAt("hidden", nullptr, 0, 0, 10, 10)->SetEnabled(false);
    ui().Layout();
    const auto& items = ui().drawItems();
    // The disabled image adds no item. A parent comes first, then its children, then its next
    // sibling, so inner lies between back and front.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, back);
    EXPECT_EQ(items[1].graphic, inner);
    EXPECT_EQ(items[2].graphic, front);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    // Alpha is multiplied down the tree: 0.8 of its own x 0.5 of its group x 0.5 of the parent's
    // group = 0.2.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.2f);
    EXPECT_FLOAT_EQ(items[2].color.a, 1.0f);

    // Root canvases draw by sorting order: the overlay comes last although made first.
    GameObject* overlay = tw.world.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    canvas->sortingOrder = 0;
    ImageAt("top", overlay, 0, 0, 5, 5);
    tw.world.CreateObject("Under")->AddComponent<Canvas>()->sortingOrder = -1;
    ui().Layout();
    EXPECT_EQ(ui().drawItems().back().graphic->name(), "top");
}

TEST_F(UiFixture, SliderFillFollowsValueAndLimitsClamp) {
    RectTransform* bar = Element("bar", nullptr, 0, 0, 400, 20);
    auto* slider = bar->gameObject().AddComponent<Slider>();
    RectTransform* fill = Element("fill", &bar->gameObject(), 0, 0, 0, 0);
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    slider->fillRect = fill;
    slider->SetMaxValue(120);
    slider->SetValue(30);
    ui().Layout();
    Rect r;
    ASSERT_TRUE(fill->GetScreenRect(r));
    // A quarter of the range fills a quarter of the bar: 30 / 120 x 400 = 100.
    EXPECT_NEAR(r.width, 100, 1e-3f);

    slider->SetValue(500);
    EXPECT_FLOAT_EQ(slider->value, 120);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value, 0);
    slider->SetValue(90);
    slider->SetMaxValue(60);  // lowering the maximum pulls the value down
    EXPECT_FLOAT_EQ(slider->value, 60);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
    // Equal limits leave a range of zero, which must give 0 and not a division by zero. The fields
    // are written directly here, past the setters and their clamping.
    slider->maxValue = slider->minValue = 5;
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);

    slider->direction = SliderDirection::RightToLeft;
    slider->minValue = 0;
    slider->maxValue = 4;
    slider->value = 1;
    // Values written straight to the fields are picked up by the next layout.
    ui().Layout();
    ASSERT_TRUE(fill->GetScreenRect(r));
    // The fill is 1 / 4 x 400 = 100 wide and is held at the right end, so it starts at 400 - 100 =
    // 300.
    EXPECT_NEAR(r.x, 300, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
}

namespace {
// Reads the size inside the callback, so the new size must be in place before the call is made.
struct SizeWatcher : Image {
    int calls = 0;
    Vec2 seen;
    void OnRectTransformDimensionsChange() override {
        ++calls;
        auto* rt = GetComponent<RectTransform>();
        seen = rt->size();
    }
};
}  // namespace

TEST_F(UiFixture, SizeChangesAreReportedOncePerChange) {
    RectTransform* rt = Element("grid", nullptr, 0, 0, 50, 10);
    auto* w = rt->gameObject().AddComponent<SizeWatcher>();
    ui().Layout();
    ui().Layout();
    // The first layout reports the initial size; the second finds it unchanged and is silent.
    EXPECT_EQ(w->calls, 1);
    rt->sizeDelta = {80, 10};
    rt->anchoredPosition = {5, 5};
    ui().Layout();
    // Size and position changed together, yet only one call is made.
    EXPECT_EQ(w->calls, 2);
    EXPECT_EQ(w->seen, (Vec2{80, 10}));
    rt->anchoredPosition = {9, 9};  // moving is not resizing
    ui().Layout();
    EXPECT_EQ(w->calls, 2);
}

// A notch's inset moves what is anchored to the screen's edges into the safe area and keeps
// the taps there; a bleed backdrop still covers the whole screen and takes the taps under
// the inset, while its children stay in the safe area.
TEST_F(UiFixture, ScreenCanvasesLayOutInTheSafeArea) {
    canvas->scaleFactor = 2;
    Screen::SetSafeAreaInsets({100, 40, 20, 10});  // left, top, right, bottom pixels
    struct Case {
        Vec2 aMin, aMax, pivot, pos, size;
        Rect screen;
    } cases[] = {
        // stretched: exactly the safe area
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 10, 1160, 670}},
        // bottom-left corner, 10 units in
        {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}, {120, 30, 100, 100}},
        // top-right corner
        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {1160, 580, 100, 100}},
        // centred on the safe area, not on the screen
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {580, 245, 200, 200}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Element("e", nullptr, 0, 0, 0, 0);
        rt->anchorMin = c.aMin;
        rt->anchorMax = c.aMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        Rect r;
        ASSERT_TRUE(rt->GetScreenRect(r));
        ExpectRect(r, c.screen.x, c.screen.y, c.screen.width, c.screen.height);
        Vec2 local;  // and back: the screen point of the rect's corner is its local corner
        ASSERT_TRUE(rt->ScreenPointToLocalPoint(r.min(), local));
        EXPECT_NEAR(local.x, rt->rect().x, 1e-3f);
        EXPECT_NEAR(local.y, rt->rect().y, 1e-3f);
        tw.world.Destroy(&rt->gameObject(), 0);
    }
    Frame();

    // A plain full-screen panel leaves the inset alone; a bleed one covers it and its child
    // is centred on the safe area.
    auto stretched = [&](const std::string& name, bool bleed) {
        RectTransform* rt = Element(name, nullptr, 0, 0, 0, 0);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->bleed = bleed;
        rt->gameObject().AddComponent<Image>();
        rt->gameObject().AddComponent<ui_test::PointerLog>();
        return rt;
    };
    RectTransform* plain = stretched("plain", false);
    ui().Layout();
    ASSERT_EQ(ui().drawItems().size(), 1u);
    ExpectRect(ui().drawItems()[0].rect, 100, 10, 1160, 670);
    Down(50, 300);  // under the left inset: nothing there
    Up(50, 300);
    Frame();
    EXPECT_TRUE(ui_test::Events().empty());
    tw.world.Destroy(&plain->gameObject(), 0);
    Frame();

    RectTransform* dim = stretched("dim", true);
    RectTransform* button = Element("button", &dim->gameObject(), 0, 0, 100, 50);
    button->anchorMin = button->anchorMax = button->pivot = {0.5f, 0.5f};
    button->gameObject().AddComponent<Image>();
    ui().Layout();
    ASSERT_EQ(ui().drawItems().size(), 2u);
    ExpectRect(ui().drawItems()[0].rect, 0, 0, 1280, 720);
    ExpectRect(ui().drawItems()[1].rect, 680 - 100, 345 - 50, 200, 100);
    Down(50, 300);
    Up(50, 300);
    Frame();
    EXPECT_EQ(ui_test::Events(), (std::vector<std::string>{"dim:down@50,300", "dim:up@50,300"}));
    // A bleed element away from the safe edges keeps its own rect.
    button->bleed = true;
    ui().Layout();
    ExpectRect(ui().drawItems()[1].rect, 580, 295, 200, 100);
    Screen::SetSafeAreaInsets({});
}

// Insets are kept as set; the safe rect fits them to the screen, never below one pixel.
TEST(SafeArea, InsetsFitTheScreenTheyAreUsedOn) {
    struct Case {
        int w, h;
        SafeAreaInsets in;
        Rect safe;
    } cases[] = {
        {2400, 1080, {120, 0, 0, 0}, {120, 0, 2280, 1080}},
        {720, 1280, {0, 90, 0, 0}, {0, 0, 720, 1190}},
        {1280, 720, {-5, -1, 0, 0}, {0, 0, 1280, 720}},  // negative reads as none
        {200, 200, {150, 0, 150, 0}, {150, 0, 1, 200}},  // right cut back to 49
        {200, 200, {500, 500, 0, 0}, {199, 0, 1, 1}},    // at least a pixel
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Screen::SetSafeAreaInsets(c.in);
        EXPECT_EQ(Screen::SafeRect(), c.safe) << c.w << "x" << c.h;
    }
    Screen::SetSafeAreaInsets({});
    Screen::SetSize(1280, 720);
    EXPECT_EQ(Screen::SafeRect(), (Rect{0, 0, 1280, 720}));
}
