#pragma once
// Process-wide facts about the running application that the game reads and the window
// writes: whether the window has the input focus, and the frame rate the window holds.
// Headless runs keep the defaults (focused, 60).
namespace platform {

class Application {
public:
    /// Whether the application has the input focus (the window sets it).
    static bool isFocused();
    static void SetFocused(bool focused);
    /// Frames per second the window loop holds at most (> 0; default 60).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace platform
