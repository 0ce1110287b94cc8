/*
 * Checks which graphics lie under a screen point and in what order they are listed. Elements are
 * built through the fixture, and Names() turns one RaycastAll query into a list of names to
 * compare. The listing is the reverse of the draw order, and a query sees field changes without a
 * layout call in between.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace platform;
using ui_test::UiFixture;

namespace {
// Keeps the order of the hits, since the order is part of what the tests compare.
std::vector<std::string> Names(UiSystem& ui, Vec2 p) {
    std::vector<RaycastResult> hits;
    ui.RaycastAll(p, hits);
    std::vector<std::string> n;
    for (auto& h : hits) n.push_back(h.gameObject->name());
    return n;
}
using Names_t = std::vector<std::string>;
}  // namespace

TEST_F(UiFixture, RaycastListsEveryTargetTopMostFirst) {
    ImageAt("back", nullptr, 0, 0, 500, 500);
    Image* mid = ImageAt("mid", nullptr, 0, 0, 200, 200);
    ImageAt("child", &mid->gameObject(), 50, 50, 50, 50);
    ImageAt("front", nullptr, 100, 100, 200, 200);
    // front begins at 100 and is missed here; child covers 50 to 100 and lies over its parent.
    EXPECT_EQ(Names(ui(), {75, 75}), (Names_t{"child", "mid", "back"}));
    EXPECT_EQ(Names(ui(), {150, 150}), (Names_t{"front", "mid", "back"}));
    EXPECT_EQ(Names(ui(), {400, 400}), (Names_t{"back"}));
    EXPECT_TRUE(Names(ui(), {600, 600}).empty());
    EXPECT_EQ(Names(ui(), {200, 200}), (Names_t{"front", "mid", "back"}));  // edges count
}

TEST_F(UiFixture, RaycastSkipsWhatCannotBeHit) {
    ImageAt("target", nullptr, 0, 0, 100, 100);
    ImageAt("noTarget", nullptr, 0, 0, 100, 100)->raycastTarget = false;
    ImageAt("hidden", nullptr, 0, 0, 100, 100)->SetEnabled(false);
    ImageAt("inactive", nullptr, 0, 0, 100, 100)->gameObject().SetActive(false);
    Image* shielded = ImageAt("shielded", nullptr, 0, 0, 100, 100);
    // The group also covers what is below it, so shieldedChild is skipped although its own
    // settings allow a hit.
    shielded->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ImageAt("shieldedChild", &shielded->gameObject(), 0, 0, 100, 100);
    Element("text", nullptr, 0, 0, 100, 100)
        ->gameObject()
        .AddComponent<Text>();  // not a target by default

    GameObject* world = tw.world.CreateObject("WorldCanvas");
    auto* wc = world->AddComponent<Canvas>();
    wc->renderMode = RenderMode::WorldSpace;
    // Canvas and bar are large, so it is the render mode and not the position that has to keep the
    // bar out of the list.
    world->AddComponent<RectTransform>()->sizeDelta = {2000, 2000};
    ImageAt("bar", world, -1000, -1000, 2000, 2000);

    EXPECT_EQ(Names(ui(), {50, 50}), (Names_t{"target"}));
}

TEST_F(UiFixture, RaycastSeesChangesMadeThisFrame) {
    RectTransform* rt = Element("moving", nullptr, 0, 0, 10, 10);
    rt->gameObject().AddComponent<Image>();
    // This query comes before the changes, so a layout kept from it would give wrong answers
    // below.
    EXPECT_EQ(Names(ui(), {5, 5}).size(), 1u);
    rt->anchoredPosition = {100, 100};
    EXPECT_TRUE(Names(ui(), {5, 5}).empty());
    canvas->scaleFactor = 0.05f;  // 100 canvas units are now 5 pixels
    // The image is 10 units wide, now half a pixel: it covers 5 to 5.5, which contains 5.2.
    EXPECT_EQ(Names(ui(), {5.2f, 5.2f}).size(), 1u);
}
