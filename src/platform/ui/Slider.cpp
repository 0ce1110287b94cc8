/*
 * Keeps a number inside its limits, maps it to anchors of the fill and handle, and maps pointer
 * positions back to it. The setters all end in SetValue, and a press and a drag share
 * SetFromPointer. Pointer input changes only value; the rects follow when UpdateVisuals next runs.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RR_REGISTER_COMPONENT(Slider);

void Slider::SetValue(float v) {
    if (wholeNumbers) v = std::round(v);
    // The limits may be given in reverse order; sorting them gives Clamp a valid range.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = Clamp(v, lo, hi);
}

void Slider::SetMinValue(float v) {
    // The new limit must be stored first, because SetValue clamps against the fields.
    minValue = v;
    SetValue(value);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: min 10, max 0 and value 8 give -2 /
    // -10 = 0.2.
    if (maxValue == minValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::UpdateVisuals() {
    // At t = 0.3, RightToLeft puts the fill's x anchors at 0.7 and 1 and both handle anchors at
    // 0.7. The other axis is left untouched.
    float t = normalizedValue();
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        set(fill->anchorMin, axis, reversed ? 1 - t : 0);
        set(fill->anchorMax, axis, reversed ? 1 : t);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float p = reversed ? 1 - t : t;
        set(handle->anchorMin, axis, p);
        set(handle->anchorMax, axis, p);
    }
}

void Slider::SetFromPointer(PointerEventData* data) {
    if (!interactable || !data) return;
    auto* rt = GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(data->position, local)) return;
    Rect r = rt->rect();
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float len = horizontal ? r.width : r.height;
    if (len <= 0) return;
    // r.x is the left edge relative to the pivot. For width 200 and pivot 0.5 it is -100, so local
    // x 50 gives 150 / 200 = 0.75.
    float t = horizontal ? (local.x - r.x) / len : (local.y - r.y) / len;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData* data) { SetFromPointer(data); }
void Slider::OnDrag(PointerEventData* data) { SetFromPointer(data); }

}  // namespace platform
