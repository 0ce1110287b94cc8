#include "platform/view/Screen.h"

#include <algorithm>

namespace platform {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
float gDpi = 0;
SafeAreaInsets gInsets;

// Cuts two opposite insets back so that `size` keeps at least one pixel between them.
void Fit(int size, int& a, int& b) {
    const int room = std::max(0, size - 1);
    a = std::min(a, room);
    b = std::min(b, room - a);
}
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}
float Screen::dpi() { return gDpi; }
void Screen::SetDpi(float dpi) { gDpi = std::max(0.0f, dpi); }

SafeAreaInsets Screen::safeAreaInsets() { return gInsets; }

void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
    gInsets = {std::max(0, insets.left), std::max(0, insets.top), std::max(0, insets.right),
               std::max(0, insets.bottom)};
}

Rect Screen::SafeRect() {
    SafeAreaInsets i = gInsets;
    Fit(gWidth, i.left, i.right);
    Fit(gHeight, i.bottom, i.top);
    return {static_cast<float>(i.left), static_cast<float>(i.bottom),
            static_cast<float>(gWidth - i.left - i.right),
            static_cast<float>(gHeight - i.top - i.bottom)};
}

}  // namespace platform
