#pragma once
// The drawable area in pixels. Screen points everywhere in the platform are pixels with the
// origin at the bottom-left corner, x to the right and y upwards (the GUI pass alone uses
// a top-left origin, see Gui.h). Headless runs use 1280x720 unless a test sets another
// size; the window sets the real size whenever it changes. Process-wide, main thread only.
namespace platform {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    /// Sizes below 1 are raised to 1, so aspect ratios and divisions stay finite.
    static void SetSize(int width, int height);
    /// Dots per inch; 0 when unknown (headless).
    static float dpi();
    static void SetDpi(float dpi);
};

}  // namespace platform
