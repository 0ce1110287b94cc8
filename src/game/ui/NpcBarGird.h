#pragma once
// The fill of a unit bar's HP slider: a raw image whose repeating grid texture shows one
// tile per 200 HP, so a long bar reads as "how many chunks of life are left". The slider is
// looked up on the graphic's grandparent (Slider / Fill Area / Fill) the first time the
// fill's rect changes size; the slider stretches the fill with the value, so every HP change
// re-tiles it.
#include "platform/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"

namespace game {

class NpcBarGird : public platform::RawImage {
public:
    static constexpr float kHpPerTile = 200;

    platform::Ref<platform::Slider> slider;  // the HP slider (found on the grandparent)
    float value = 0;                         // the slider's value / 200 at the last re-tile

    /// Re-tiles from the slider's value; nothing while no slider is found.
    void Retile();
    void OnRectTransformDimensionsChange() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        platform::RawImage::Fields(f);
        f.Field("slider", &NpcBarGird::slider);
    }
};

}  // namespace game
