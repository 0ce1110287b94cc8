#pragma once
// A texture in a rectangle showing the part uvRect of it (texture space: 0..1 is one copy
// of the texture; larger widths repeat a repeating texture). The texture is a Sprite
// description (grid tiles repeat); without one the rect is drawn in its colour.
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Sprite;

class RawImage : public Graphic {
public:
    const Sprite* texture = nullptr;
    Rect uvRect{0, 0, 1, 1};  // content: [x, y, width, height]

    template <class T>
    static void Fields(FieldTable<T>& f) {
        Graphic::Fields(f);
        f.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
    }
};

}  // namespace platform
