#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace platform;
using ui_test::Events;
using ui_test::PointerLog;
using ui_test::UiFixture;

using Log = std::vector<std::string>;

TEST_F(UiFixture, PressDragReleaseReachTheTopMostControl) {
    ImageAt("under", nullptr, 0, 0, 400, 400)->gameObject().AddComponent<PointerLog>();
    ImageAt("over", nullptr, 100, 100, 100, 100)->gameObject().AddComponent<PointerLog>();

    Down(150, 150);
    Frame();
    Move(160, 150);
    Move(170, 155);  // moves within one frame make one drag
    Frame();
    Frame();         // no movement, no drag
    Move(300, 300);  // the drag leaves the control: it keeps the pointer
    Up(300, 300);
    Frame();
    EXPECT_EQ(Events(), (Log{"over:down@150,150", "over:drag@170,155", "over:drag@300,300",
                             "over:up@300,300"}));

    Events().clear();
    Down(50, 50);
    Up(50, 50);  // press and release in one frame
    Frame();
    EXPECT_EQ(Events(), (Log{"under:down@50,50", "under:up@50,50"}));
}

TEST_F(UiFixture, DragDeltaAndPressPositionAreReported) {
    struct Grab : Component {
        std::vector<Vec2> deltas;
        Vec2 press;
        void OnDrag(PointerEventData* d) override {
            deltas.push_back(d->delta);
            press = d->pressPosition;
        }
    };
    auto* g = ImageAt("stick", nullptr, 0, 0, 500, 500)->gameObject().AddComponent<Grab>();
    Down(10, 10);
    Frame();
    Move(15, 30);
    Frame();
    Move(5, 30);
    Frame();
    ASSERT_EQ(g->deltas.size(), 2u);
    EXPECT_EQ(g->deltas[0], (Vec2{5, 20}));
    EXPECT_EQ(g->deltas[1], (Vec2{-10, 0}));
    EXPECT_EQ(g->press, (Vec2{10, 10}));
}

TEST_F(UiFixture, LabelsAndIconsPassPressesToTheirControl) {
    Image* button = ImageAt("button", nullptr, 0, 0, 200, 100);
    button->gameObject().AddComponent<PointerLog>();
    ImageAt("icon", &button->gameObject(), 10, 10, 50, 50);  // raycast target, no behaviour
    RectTransform* label = Element("label", &button->gameObject(), 0, 0, 200, 100);
    label->gameObject().AddComponent<Text>()->raycastTarget = true;

    Down(20, 20);
    Up(20, 20);
    Frame();
    EXPECT_EQ(Events(), (Log{"button:down@20,20", "button:up@20,20"}));
    EXPECT_EQ(ui().ControlAt({20, 20}), &button->gameObject());
    EXPECT_EQ(ui().ControlAt({500, 500}), nullptr);

    // A bare panel with no behaviour anywhere up to the canvas is no control.
    ImageAt("panel", nullptr, 300, 300, 100, 100);
    EXPECT_EQ(ui().ControlAt({350, 350}), nullptr);
}

TEST_F(UiFixture, ClickNeedsTheReleaseOverTheSameControl) {
    Image* img = ImageAt("ok", nullptr, 0, 0, 100, 100);
    auto* button = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Down(50, 50);
    Frame();
    Up(60, 60);
    Frame();
    EXPECT_EQ(clicks, 1);

    Down(50, 50);
    Frame();
    Up(300, 300);  // released elsewhere: no click
    Frame();
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Down(50, 50);
    Up(50, 50);
    Frame();
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    img->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Down(50, 50);
    Up(50, 50);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ToggleClickFlipsAndShowsItsMark) {
    Image* box = ImageAt("BattleAuto", nullptr, 0, 0, 100, 100);
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    Image* mark = ImageAt("mark", &box->gameObject(), 10, 10, 80, 80);
    mark->raycastTarget = false;
    toggle->graphic = mark;
    int changes = 0;
    toggle->onValueChanged.AddListener([&] { ++changes; });
    ASSERT_TRUE(toggle->isOn);

    Down(50, 50);
    Up(50, 50);
    Frame();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(mark->enabled());
    EXPECT_EQ(changes, 1);

    toggle->SetIsOn(false);  // no change, no notification
    toggle->SetIsOn(true, false);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(mark->enabled());

    mark->SetEnabled(false);  // game code may drive the mark between changes
    Frame();
    EXPECT_FALSE(mark->enabled());
}

TEST_F(UiFixture, PointersRouteIndependently) {
    ImageAt("stick", nullptr, 0, 0, 300, 300)->gameObject().AddComponent<PointerLog>();
    ImageAt("skill", nullptr, 900, 0, 300, 300)->gameObject().AddComponent<PointerLog>();
    Down(100, 100, 0);
    Frame();
    Down(1000, 100, 1);
    Move(120, 100, 0);
    Frame();
    Up(1000, 100, 1);
    Frame();
    Up(120, 100, 0);
    Frame();
    EXPECT_EQ(Events(), (Log{"stick:down@100,100", "skill:down@1000,100", "stick:drag@120,100",
                             "skill:up@1000,100", "stick:up@120,100"}));
    EXPECT_EQ(ui().pressedControl(0), nullptr);

    Events().clear();
    Down(100, 100, InputSystem::kMouseRight);  // a right click presses nothing
    Up(100, 100, InputSystem::kMouseRight);
    Frame();
    EXPECT_TRUE(Events().empty());
}

TEST_F(UiFixture, HandlersMayDestroyOrDeactivateTheirControl) {
    struct SelfDestruct : Component {
        void OnPointerDown(PointerEventData*) override { World::Current().Destroy(&gameObject()); }
    };
    ImageAt("bomb", nullptr, 0, 0, 100, 100)->gameObject().AddComponent<SelfDestruct>();
    Image* hide = ImageAt("hide", nullptr, 200, 0, 100, 100);
    hide->gameObject().AddComponent<PointerLog>();

    Down(50, 50);
    Frame();
    Move(60, 60);
    Frame();
    Up(60, 60);
    Frame();  // the control is gone; drag and release go nowhere

    Down(250, 50);
    Frame();
    hide->gameObject().SetActive(false);
    Up(250, 50);
    Frame();
    EXPECT_EQ(Events(), (Log{"hide:down@250,50"}));
}

TEST_F(UiFixture, InactiveOrDisabledHandlersAreSkipped) {
    Image* img = ImageAt("b", nullptr, 0, 0, 100, 100);
    auto* log = img->gameObject().AddComponent<PointerLog>();
    log->SetEnabled(false);
    Down(10, 10);
    Up(10, 10);
    Frame();
    EXPECT_TRUE(Events().empty());
}

TEST_F(UiFixture, AnUndrawnWorldRoutesPressesAndKeepsScaleFactorsWithoutADrawList) {
    // Nothing draws a headless run's world: no layout of its own each frame, but a press
    // still finds the control where the layout puts it, and the canvas scale (which game
    // code reads) still follows the screen.
    tw.world.SetDrawn(false);
    canvas->referenceResolution = {640, 360};
    auto* panel = Element("panel", nullptr, 100, 100, 200, 200);
    auto* button =
        ImageAt("ok", &panel->gameObject(), 50, 50, 50, 50)->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();
    EXPECT_TRUE(ui().drawItems().empty());
    // The button sits at canvas (150, 150)-(200, 200), twice that in pixels.
    Down(350, 350);
    Up(350, 350);
    Frame();
    EXPECT_EQ(clicks, 1);
    Down(250, 250);  // inside the panel, outside the button
    Up(250, 250);
    Frame();
    EXPECT_EQ(clicks, 1);
    Screen::SetSize(640, 360);
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1.0f);
}
