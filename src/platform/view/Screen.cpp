/*
 * Keeps size and density in file-level variables, limited when set, so Camera::aspect() can divide
 * by the height without a check.
 */
#include "platform/view/Screen.h"

#include <algorithm>

namespace platform {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
float gDpi = 0;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}
float Screen::dpi() { return gDpi; }
void Screen::SetDpi(float dpi) { gDpi = std::max(0.0f, dpi); }

}  // namespace platform
