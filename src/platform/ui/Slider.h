#pragma once
// A bar showing value between minValue and maxValue. The UI layout stretches fillRect
// (and moves handleRect) to the value along direction before drawing its children, so code
// only sets numbers. The fields may be written directly; SetValue and the limit setters
// keep value inside the limits as well. A slider is display-only unless interactable,
// when pressing and dragging on it sets the value from the pointer.
#include "platform/content/EnumNames.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class RectTransform;
struct PointerEventData;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<SliderDirection, const char*> values[] = {
        {SliderDirection::LeftToRight, "LeftToRight"},
        {SliderDirection::RightToLeft, "RightToLeft"},
        {SliderDirection::BottomToTop, "BottomToTop"},
        {SliderDirection::TopToBottom, "TopToBottom"}};
};

class Slider : public Component {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // SetValue rounds to integers
    bool interactable = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("value", &Slider::value)
            .Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("interactable", &Slider::interactable)
            .Field("direction", &Slider::direction)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect);
    }

    /// Stores v clamped to [minValue, maxValue] (rounded first when wholeNumbers).
    void SetValue(float v);
    void SetMinValue(float v);  // re-clamps value
    void SetMaxValue(float v);  // re-clamps value
    /// (value - min) / (max - min), clamped to 0..1; 0 when min == max.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    /// Applies the value to fillRect and handleRect (the layout calls this).
    void UpdateVisuals();

    void OnPointerDown(PointerEventData* data) override;
    void OnDrag(PointerEventData* data) override;

private:
    void SetFromPointer(PointerEventData* data);
};

}  // namespace platform
