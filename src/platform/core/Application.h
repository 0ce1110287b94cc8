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
    /// Asks the window loop to end after the current frame and return `status` (the game's
    /// own way to close, e.g. when a run is over). Headless drivers do not look at it.
    static void Quit(int status);
    static bool quitRequested();
    static int quitStatus();
    /// Forgets a pending request (the window loop does so when it starts).
    static void ClearQuit();
};

}  // namespace platform
