// Every element of every screen the lobby holds (the HUD with its stick area and buttons, the
// rune screens, the end screen, the tips, the pause and settings screens) lies inside the
// screen's safe area on phone sizes with a notch, shown or not: the layout is walked from
// each screen canvas whatever the elements' active flags, so a screen that only opens at
// the end of a run is checked as well. Backdrops marked to bleed may cover the inset.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Screen.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

struct Outside {
    std::string path;
    Rect rect;
};

void Walk(const Node& node, const RectTransform::Frame& frame, float unit, const Rect& safe,
          const std::string& path, std::vector<Outside>& out) {
    const GameObject& o = node.gameObject();
    const auto* rt = o.GetComponent<RectTransform>();
    bool drawn = false;
    for (const auto& c : o.components()) drawn = drawn || dynamic_cast<const Graphic*>(c.get());
    if (drawn && !(rt && rt->bleed)) {
        const Rect r = frame.CanvasRect();
        const Rect px{r.x * unit, r.y * unit, r.width * unit, r.height * unit};
        constexpr float kSlack = 0.5f;  // the layout's rounding
        if (px.xMin() < safe.xMin() - kSlack || px.yMin() < safe.yMin() - kSlack ||
            px.xMax() > safe.xMax() + kSlack || px.yMax() > safe.yMax() + kSlack)
            out.push_back({path, px});
    }
    for (const Node* child : node.children()) {
        const auto* crt = child->gameObject().GetComponent<RectTransform>();
        Walk(*child, RectTransform::ChildFrame(frame, crt), unit, safe,
             path + "/" + child->gameObject().name(), out);
    }
}

}  // namespace

TEST(SafeAreaScreens, EveryScreenStaysInsideTheSafeArea) {
    testing_support::TestWorld t;
    Assets::EnsureDefaultContent();
    t.world.LoadScene(0);
    t.Frames(2);
    struct Case {
        int w, h;
        SafeAreaInsets insets;
    } cases[] = {
        {2400, 1080, {120, 0, 0, 0}},    // a landscape phone, notch on the left
        {720, 1280, {0, 90, 0, 0}},      // a portrait phone, notch at the top
        {1080, 2400, {}},                // a tall portrait phone: the narrowest canvas
        {1080, 2400, {0, 110, 0, 60}},   // the same with a notch and the gesture bar
        {2400, 1080, {110, 0, 110, 0}},  // landscape with a rounded corner on each side
        {1280, 720, {}},                 // a desktop window: on screen is enough
    };
    int screens = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Screen::SetSafeAreaInsets(c.insets);
        const Rect safe = Screen::SafeRect();
        std::vector<Outside> outside;
        screens = 0;
        for (GameObject* o : t.world.objects()) {
            auto* canvas = o->GetComponent<Canvas>();
            if (!canvas || canvas->renderMode != RenderMode::ScreenSpace || !canvas->isRootCanvas())
                continue;
            canvas->UpdateScaleFactor();
            ++screens;
            Walk(o->transform(), RectTransform::RootFrame(*canvas), canvas->EffectiveScaleFactor(),
                 safe, o->name(), outside);
        }
        for (const Outside& e : outside)
            ADD_FAILURE() << e.path << " at " << e.rect.x << "," << e.rect.y << " size "
                          << e.rect.width << "x" << e.rect.height << " leaves the safe area "
                          << safe.x << "," << safe.y << " size " << safe.width << "x"
                          << safe.height;
    }
    EXPECT_GE(screens, 3) << "the HUD, the screens and the pause canvas";
    Screen::SetSafeAreaInsets({});
    Screen::SetSize(1280, 720);
}
