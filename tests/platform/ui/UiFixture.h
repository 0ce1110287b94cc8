#pragma once
// A headless world with one screen canvas and helpers to hang UI elements under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Screen.h"
#include "support/TestWorld.h"

namespace ui_test {

// The static inside an inline function gives the whole program one list, which outlives each test.
// SetUp must therefore empty it.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

/// Logs every pointer and mouse handler call as "<object>:<handler>@x,y".
class PointerLog : public platform::Component {
public:
    void OnPointerDown(platform::PointerEventData* d) override { Add("down", d); }
    void OnDrag(platform::PointerEventData* d) override { Add("drag", d); }
    void OnPointerUp(platform::PointerEventData* d) override { Add("up", d); }
    // The mouse handlers get no event data, so their entries end at the handler name, without a
    // position.
    void OnMouseDown() override { Events().push_back(name() + ":mouseDown"); }
    void OnMouseExit() override { Events().push_back(name() + ":mouseExit"); }
    void OnMouseUp() override { Events().push_back(name() + ":mouseUp"); }

private:
    // Casting to int drops the fraction: a press at (12.9, 40.2) on "Box" is logged as
    // "Box:down@12,40". With null data the entry stops after the handler.
    void Add(const char* what, platform::PointerEventData* d) {
        std::string s = name() + ":" + what;
        if (d)
            s.append("@")
                .append(std::to_string(int(d->position.x)))
                .append(",")
                .append(std::to_string(int(d->position.y)));
        Events().push_back(s);
    }
};

struct UiFixture : ::testing::Test {
    testing_support::TestWorld tw;
    platform::GameObject* canvasObject = nullptr;
    platform::Canvas* canvas = nullptr;

    void SetUp() override {
        platform::Screen::SetSize(1280, 720);
        Events().clear();
        canvasObject = tw.world.CreateObject("Canvas");
        canvasObject->AddComponent<platform::RectTransform>();
        canvas = canvasObject->AddComponent<platform::Canvas>();
    }
    void TearDown() override {
        platform::Screen::SetSize(1280, 720);
        platform::Screen::SetSafeAreaInsets({});
    }

    platform::UiSystem& ui() { return tw.world.System<platform::UiSystem>(); }
    platform::InputSystem& input() { return tw.world.System<platform::InputSystem>(); }

    /// An element at a fixed rect (canvas units from the parent's bottom-left corner).
    platform::RectTransform* Element(const std::string& name, platform::GameObject* parent, float x,
                                     float y, float w, float h) {
        platform::GameObject* o = tw.world.CreateObject(name);
        // A null parent means the canvas itself.
        o->transform().SetParent(&(parent ? parent : canvasObject)->transform(), false);
        auto* rt = o->AddComponent<platform::RectTransform>();
        // With both anchors on one point, sizeDelta is the real size, and a bottom-left pivot
        // makes anchoredPosition the lower-left corner. For example, (10, 20, 30, 40) covers x 10
        // to 40 and y 20 to 60.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return rt;
    }
    platform::Image* ImageAt(const std::string& name, platform::GameObject* parent, float x,
                             float y, float w, float h) {
        return Element(name, parent, x, y, w, h)->gameObject().AddComponent<platform::Image>();
    }

    // Positions are passed on as screen pixels, while Element takes canvas units: at a canvas
    // scaleFactor of 2, an element at 10 units begins at pixel 20.
    void Down(float x, float y, int id = 0) { input().InjectPointerDown({x, y}, id); }
    void Move(float x, float y, int id = 0) { input().InjectPointerMove({x, y}, id); }
    void Up(float x, float y, int id = 0) { input().InjectPointerUp({x, y}, id); }
    void Frame() { tw.Frames(1); }
};

}  // namespace ui_test
