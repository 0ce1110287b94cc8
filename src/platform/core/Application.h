#pragma once
// Process-wide facts about the running application that the game reads and the window
// writes: whether the window has the input focus, the frame rate the window holds, and what
// the system says about the app's life. Headless runs keep the defaults (focused, 60, in
// the foreground) and hear no lifecycle events.
#include <cstdint>
#include <functional>

namespace platform {

/// What the system tells the app about its life. On a phone the system may end an app in
/// the background without another word, so whatever must survive is written on `background`.
enum class AppEvent : uint8_t {
    background,   // about to leave the screen: a phone's home key or a call, a desktop
                  // window minimised or losing the focus
    foreground,   // back on screen; nothing resumes by itself
    terminating,  // the system ends the app: the last moment to save
    lowMemory,    // the system is short of memory: drop what can be rebuilt
};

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

    /// Adds a listener for the lifecycle events; returns the id that removes it. Listeners
    /// run on the main thread, synchronously from the window's event pump (a phone may
    /// freeze the process right after a background event returns), in the order they were
    /// added. Those who keep something a crash would lose add one: the pause screen saves
    /// the settings, a run's replay recorder writes its record.
    static int AddLifecycleListener(std::function<void(AppEvent)> listener);
    /// Removes a listener (an unknown id is ignored). A listener may remove itself, or
    /// another, while the listeners run: a removed one is not called after that.
    static void RemoveLifecycleListener(int id);
    /// Tells every listener (the window calls this). A background event while already in
    /// the background, or a foreground one while in the foreground, is dropped: a phone's
    /// two background events, or a minimise that also loses the focus, count once.
    static void NotifyLifecycle(AppEvent event);
    /// Whether the last background event has not yet been followed by a foreground one.
    static bool inBackground();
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
