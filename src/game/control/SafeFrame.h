#pragma once
// The part of the screen where the fight can be watched: the screen's safe area (less the
// cut-outs and rounded corners, Screen::SafeRect) less the HUD's fixed controls (the skill
// cluster, the auto buttons, the rune bar, the banner). The follow camera keeps the hero
// inside it.
//
// The frame is one rectangle. Each element's rect that reaches into it is cut away by
// moving the one edge (left, right, bottom or top) that keeps the most area, biggest
// elements first: the skill cluster in a landscape corner takes the right-hand strip, in
// portrait the band along the bottom. All in screen pixels, origin bottom-left.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class World;
}  // namespace platform

namespace game {

class SafeFrame {
public:
    /// The frame inside area (the screen's safe area, pixels) with every rect of keepClear
    /// cut away (see above). Never smaller than a quarter of area on either axis, so a HUD
    /// that covers nearly everything still leaves a place to look.
    static platform::Rect Compute(platform::Rect area, std::span<const platform::Rect> keepClear);

    /// The elements the frame keeps clear of: UI object names (the first object of each
    /// name, active or not, so the HUD keeps its place whether a banner shows or not).
    std::vector<std::string> keepClear;

    /// The current screen's frame (platform Screen::SafeRect) for keepClear's elements
    /// in world. Elements not found are skipped (and looked for again every few calls).
    platform::Rect Current(const platform::World& world);

private:
    static constexpr int kSearchPeriod = 30;  // calls between searches for missing elements
    int searchWait_ = 0;
    std::vector<platform::Ref<platform::RectTransform>> found_;
    std::vector<platform::Rect> rects_;
};

}  // namespace game
