#pragma once
// One graphic for the renderer, in draw order. graphic is an Image, RawImage or Text (see
// kind); its fields give sprite, fill, uvRect or string. Valid until the next layout.
#include <cstdint>

#include "platform/math/ColorRGBA.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class Graphic;

struct UiDrawItem {
    enum class Kind : uint8_t { Image, RawImage, Text };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas
    /// Screen canvases: pixels, origin bottom-left. World canvases: canvas units in the
    /// canvas node's local plane (x right, y up), placed by the node's world transform.
    Rect rect;
    /// Canvas units to the rect's units (the scale factor for screen canvases, 1 for world
    /// ones), times the element's own scale (the smaller of x and y); the renderer
    /// multiplies Text::fontSize by it.
    float unitScale = 1;
    /// The graphic's colour with every CanvasGroup alpha above multiplied into a.
    ColorRGBA color;
    bool raycastable = false;  // raycastTarget, not shielded by a group, on a screen canvas
};

}  // namespace platform
