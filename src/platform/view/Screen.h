#pragma once
// The drawable area in pixels. Screen points everywhere in the platform are pixels with the
// origin at the bottom-left corner, x to the right and y upwards (the GUI pass alone uses
// a top-left origin, see Gui.h). Headless runs use 1280x720 unless a test sets another
// size; the window sets the real size whenever it changes. Process-wide, main thread only.
//
// The safe area is the part of the screen no display cut-out, rounded corner or system bar
// covers: the screen less an inset on each side, in pixels. Screen canvases lay their
// elements out inside it (Canvas::RootFrame), so every control and screen stays clear of a
// notch; anything else that keeps out of the covered edges (the camera's framing, the GUI
// pass) reads SafeRect. Headless runs and desktop windows have no inset unless one is set
// (--safe-area); on a phone the system reports it.
#include "platform/ui/Rect.h"

namespace platform {

/// Pixels covered on each side of the screen.
struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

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

    /// The insets as set (negative values read as 0). They are kept as given when the size
    /// changes; SafeRect fits them to the current size.
    static SafeAreaInsets safeAreaInsets();
    static void SetSafeAreaInsets(SafeAreaInsets insets);
    /// The safe area in pixels, origin bottom-left: the screen less the insets. Insets that
    /// together cover a whole side are cut back so the area keeps at least one pixel each way.
    static Rect SafeRect();
};

}  // namespace platform
