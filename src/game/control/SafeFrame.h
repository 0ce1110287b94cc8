#pragma once
// The part of the screen where the fight can be watched: the screen less the platform's
// safe-area inset (cut-outs, rounded corners) and less the HUD's fixed controls (the skill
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

/// Pixels kept free along each screen edge.
struct ScreenInset {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInset&) const = default;
};

class SafeFrame {
public:
    /// The frame inside screen (width x height pixels) less inset, with every rect of
    /// keepClear cut away (see above). Never smaller than a quarter of the inset screen on
    /// either axis, so a HUD that covers nearly everything still leaves a place to look.
    static platform::Rect Compute(float width, float height, ScreenInset inset,
                                  std::span<const platform::Rect> keepClear);

    /// The safe-area inset of the display in pixels, as the window reports it (none
    /// headless unless a caller sets one).
    static ScreenInset inset();
    static void SetInset(ScreenInset inset);

    /// The elements the frame keeps clear of: UI object names (the first object of each
    /// name, active or not, so the HUD keeps its place whether a banner shows or not).
    std::vector<std::string> keepClear;

    /// The current screen's frame (platform Screen size, inset()) for keepClear's elements
    /// in world. Elements not found are skipped (and looked for again every few calls).
    platform::Rect Current(const platform::World& world);

private:
    static constexpr int kSearchPeriod = 30;  // calls between searches for missing elements
    int searchWait_ = 0;
    std::vector<platform::Ref<platform::RectTransform>> found_;
    std::vector<platform::Rect> rects_;
};

}  // namespace game
