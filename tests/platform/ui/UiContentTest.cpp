#include <gtest/gtest.h>

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Screen.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

struct AutoPanel : Component {
    int taps = 0;
    void OnAllAuto() { ++taps; }
};
[[maybe_unused]] const bool kReg =
    UiActions::Register<AutoPanel>("OnAllAuto", &AutoPanel::OnAllAuto);
RR_REGISTER_COMPONENT_NO_FIELDS(AutoPanel);

// A HUD as scene data would write it: a canvas with a button wired to a method of the
// panel's own root, a toggle with its check mark and a bar.
const char* kHud = R"([{
  "name": "UiContentHud",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "scaleFactor": 2},
    {"type": "AutoPanel"}
  ],
  "children": [
    {"name": "AllAuto",
     "components": [
       {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "anchoredPosition": [-10, 10], "sizeDelta": [60, 30]},
       {"type": "Image", "sprite": "UiContentButton", "color": [1, 1, 1, 0.5]},
       {"type": "Button", "onClick": [{"target": {"child": ""}, "method": "OnAllAuto"}]}
     ],
     "children": [
       {"name": "Label", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "AUTO", "fontSize": 12, "alignment": "MiddleCenter"}]}
     ]},
    {"name": "BattleAuto",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [10, 10], "sizeDelta": [30, 30]},
       {"type": "Image", "fillMethod": "Radial360", "fillAmount": 0.25},
       {"type": "Toggle", "isOn": false, "graphic": {"child": "BattleAuto/Check"}}
     ],
     "children": [
       {"name": "Check", "components": [
         {"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}
     ]},
    {"name": "Bar",
     "components": [
       {"type": "RectTransform", "sizeDelta": [200, 10]},
       {"type": "Slider", "maxValue": 200, "value": 50, "fillRect": {"child": "Bar/Fill"}}
     ],
     "children": [
       {"name": "Fill", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "RawImage", "uvRect": [0, 0, 0.25, 1]}]}
     ]}
  ]
}])";

}  // namespace

TEST(UiContent, AHudFromContentLaysOutAndRoutesClicksToItsActions) {
    static bool loaded = false;
    if (!loaded) {
        auto sprite = std::make_unique<Sprite>();
        sprite->name = "UiContentButton";
        sprite->shape = SpriteShape::RoundedRect;
        Assets::Get().Add(std::move(sprite), "test/sprites.json");
        Assets::Get().AddTemplates(Json::parse(kHud), "test/hud.json");
        loaded = true;
    }
    Screen::SetSize(1280, 720);
    testing_support::TestWorld tw;
    GameObject* hud = tw.world.Instantiate(*Assets::Get().Load("UiContentHud"));
    auto* panel = hud->GetComponent<AutoPanel>();
    ASSERT_NE(hud->transform().Find("AllAuto"), nullptr);
    GameObject* allAuto = &hud->transform().Find("AllAuto")->gameObject();
    ASSERT_NE(allAuto->GetComponent<Button>(), nullptr);
    EXPECT_EQ(allAuto->GetComponent<Image>()->sprite,
              Assets::Get().Find<Sprite>("UiContentButton"));

    // Button: 60 x 30 units, 10 in from the bottom-right corner, at scale 2.
    Rect r;
    ASSERT_TRUE(allAuto->GetComponent<RectTransform>()->GetScreenRect(r));
    EXPECT_EQ(r, (Rect{1280 - 20 - 120, 20, 120, 60}));

    // The label on the button does not take its press; the click reaches the wired action
    // on the clone's own root, not on the template.
    auto& in = tw.world.System<InputSystem>();
    in.InjectPointerDown({1200, 50});
    in.InjectPointerUp({1200, 50});
    tw.Frames(1);
    EXPECT_EQ(panel->taps, 1);

    // Toggle: its check mark follows isOn from the first layout, and a tap turns it on.
    Node* toggle = hud->transform().Find("BattleAuto");
    auto* check = toggle->Find("Check")->gameObject().GetComponent<Image>();
    EXPECT_FALSE(check->enabled());
    in.InjectPointerDown({40, 40});
    in.InjectPointerUp({40, 40});
    tw.Frames(1);
    EXPECT_TRUE(toggle->gameObject().GetComponent<Toggle>()->isOn);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(toggle->gameObject().GetComponent<Image>()->fillMethod, FillMethod::Radial360);

    // Slider: a quarter full.
    RectTransform* fill =
        hud->transform().Find("Bar/Fill")->gameObject().GetComponent<RectTransform>();
    ASSERT_TRUE(fill->GetScreenRect(r));
    EXPECT_FLOAT_EQ(r.width, 100);

    // Draw list: button image at half alpha, then its label text.
    const auto& items = tw.world.System<UiSystem>().drawItems();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Image);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(items[1].unitScale, 2);
}

TEST(UiContent, BadUiFieldsAreContentErrors) {
    struct Case {
        const char* tpl;
        const char* field;
    } cases[] = {
        {R"({"name":"UiBad1","components":[{"type":"Image","fillMethod":"Spiral"}]})",
         "components[0].fillMethod"},
        {R"({"name":"UiBad2","components":[{"type":"RawImage","uvRect":[0,0,1]}]})",
         "components[0].uvRect"},
        {R"({"name":"UiBad3","components":[{"type":"Image","sprite":"NoSuchSprite"}]})",
         "components[0].sprite"},
        {R"({"name":"UiBad4","components":[{"type":"Button","onClick":[{"target":null,"method":"Nope"}]}]})",
         "components[0].onClick[0].method"},
        {R"({"name":"UiBad5","components":[{"type":"Text","alignment":"Middle"}]})",
         "components[0].alignment"},
    };
    for (auto& c : cases) {
        try {
            Assets::Get().AddTemplates(Json::parse(c.tpl), "test/bad_ui.json");
            ADD_FAILURE() << "accepted " << c.tpl;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "test/bad_ui.json");
            EXPECT_NE(e.field().find(c.field), std::string::npos) << e.what();
        }
    }
}

// A portrait screen moves an element by the members its "portrait" record gives; the members
// it leaves out keep their landscape values, and a landscape screen ignores the record.
TEST(UiContent, PortraitMembersReplaceTheirLandscapeValuesOnATallScreen) {
    static bool loaded = false;
    if (!loaded) {
        Assets::Get().AddTemplates(Json::parse(R"([{
          "name": "UiPortraitBar",
          "components": [{"type": "RectTransform"}, {"type": "Canvas", "scaleFactor": 2}],
          "children": [{"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
             "pivot": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [300, 40],
             "portrait": {"anchoredPosition": [0, -100], "sizeDelta": [200, 40]}},
            {"type": "Image"}]}]
        }])"),
                                   "test/portrait.json");
        loaded = true;
    }
    testing_support::TestWorld tw;
    GameObject* root = tw.world.Instantiate(*Assets::Get().Load("UiPortraitBar"));
    auto* bar = root->transform().Find("Bar")->gameObject().GetComponent<RectTransform>();
    struct Case {
        int w, h;
        Rect screen;
    } cases[] = {
        {1280, 720, {640 - 300, 720 - 20 - 80, 600, 80}},    // landscape: the record is ignored
        {720, 1280, {360 - 200, 1280 - 200 - 80, 400, 80}},  // portrait: moved and narrower
        {800, 800, {400 - 300, 800 - 20 - 80, 600, 80}},     // square counts as landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Rect r;
        ASSERT_TRUE(bar->GetScreenRect(r));
        EXPECT_EQ(r, c.screen);
    }
    Screen::SetSize(1280, 720);
    // The landscape members themselves are untouched: code reading them sees the content.
    EXPECT_EQ(bar->anchoredPosition, (Vec2{0, -10}));
}
