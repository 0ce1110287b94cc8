#pragma once
// The labels of one GUI pass, in call order, for the renderer to draw over everything
// else. The UI system empties it at the start of every frame's animation phase, so it holds
// what the last GUI pass (OnGUI callbacks) recorded when a frame ends.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/ColorRGBA.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace platform {

struct GuiLabel {
    Rect rect;  // pixels, origin top-left (see Gui.h)
    std::string text;
    int fontSize = GuiStyle::kDefaultFontSize;  // the style's size resolved (never 0)
    GuiStyle style;
};

class GuiDrawList {
public:
    void Clear() { count_ = 0; }
    void Add(const Rect& r, std::string_view text, const GuiStyle& style);
    /// The labels recorded since the last Clear, in call order; valid until the next Add.
    std::span<const GuiLabel> labels() const { return {labels_.data(), count_}; }

private:
    // Entries past count_ keep their strings' storage, so a steady GUI pass allocates
    // nothing frame after frame.
    std::vector<GuiLabel> labels_;
    size_t count_ = 0;
};

}  // namespace platform
