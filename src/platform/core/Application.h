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

    /// Hit-stop: asks the window loop to feed the world no time for the next `seconds` of
    /// real time (a longer request in the meantime extends it, a shorter one does not). Only
    /// the window looks at it; headless drivers step as always.
    static void RequestHitStop(float seconds);
    /// The window's side, once per frame with the frame's real delta: true while a stop is
    /// due (the frame then steps the world by 0), counting it down.
    static bool TakeHitStop(float realDelta);
    static float hitStopLeft();
};

}  // namespace platform
