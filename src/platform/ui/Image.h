#pragma once
// A sprite in a rectangle, tinted by color. A filled image shows only fillAmount of itself,
// cut by fillMethod from fillOrigin:
//   Horizontal  origin 0 left, 1 right     Vertical  origin 0 bottom, 1 top
//   Radial360   origin 0 bottom, 1 right, 2 top, 3 left; sweeps clockwise or not.
// Without a sprite the rect is drawn as a plain rectangle of the colour.
#include "platform/content/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Sprite;

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> values[] = {
        {FillMethod::None, "None"},
        {FillMethod::Horizontal, "Horizontal"},
        {FillMethod::Vertical, "Vertical"},
        {FillMethod::Radial360, "Radial360"}};
};

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1 (values outside are clamped when drawn)
    int fillOrigin = 0;
    bool fillClockwise = true;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        Graphic::Fields(f);
        f.Field("sprite", &Image::sprite)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillClockwise", &Image::fillClockwise);
    }
};

}  // namespace platform
