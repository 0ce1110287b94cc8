#pragma once
// The windowed frame loop: an SDL2 window with an OpenGL 3.3 core context (GLES 3.0 when
// the desktop profile is refused), real input, real audio, and the world drawn every
// frame. The loop: poll events and inject them, world.Step(delta), draw the scene and
// the UI, swap. The delta is the real time since the last frame in whole milliseconds (the
// rest is carried to the next frame), capped at WindowOptions::maxDelta so a stall (a
// debugger, a slow disk) does not release a burst of fixed steps; with fixedDelta > 0
// every frame advances exactly that much instead.
//
// Keys the window keeps for itself (they still reach the game): F11 toggles full screen,
// F3 shows the frame statistics.
//
// Screenshots: with screenshotFile set, the loop writes a PNG of the first frame whose
// game time (Time::time()) has reached screenshotAt and returns. Unless fixedDelta says
// otherwise, such runs step 1/60 s per frame, so the picture at a given game time is the
// same on a fast and a slow machine. With shootWhen set the shot waits for a moment
// instead: shootDelayFrames frames after the first frame shootWhen() holds; when game time
// reaches screenshotAt first, no shot is written and the run fails.
#include <functional>
#include <string>

#include "platform/input/Key.h"

namespace platform {
class World;
}

namespace render {

struct WindowOptions {
    std::string title = "Riftrooms";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool audio = true;                // open the audio device (SDL2_mixer)
    std::string screenshotFile;       // empty: no screenshot
    float screenshotAt = 0;           // game seconds (with shootWhen: the time limit)
    std::function<bool()> shootWhen;  // empty: shoot at screenshotAt
    int shootDelayFrames = 0;
    float quitAfter = 0;     // game seconds; 0 runs until the window is closed
    float maxDelta = 0.1f;   // seconds
    float fixedDelta = 0;    // seconds; 0 = the real clock
    bool showStats = false;  // the F3 overlay from the start
    bool escapeQuits =
        true;  // false: Escape is the game's (the pause key); close the window to quit
    bool forceGles = false;  // ask for GLES 3.0 only (checks the phone path on a desktop)
    /// A replay's window: the world takes no input from the devices and hears no lifecycle
    /// events; every key pressed goes here instead (Escape still quits when escapeQuits).
    std::function<void(platform::Key)> onKey;
    /// Set: steps the world in place of the loop (no hit-stop, no fixed delta). Called once
    /// per frame with the frame's real delta; it may step the world any number of times,
    /// none included, and returns false to close the window.
    std::function<bool(platform::World&, float realDelta)> step;
    /// Set: the window's title, asked every frame (a replay shows its speed there).
    std::function<std::string()> titleNow;
};

/// Runs the window until it is closed (also with Escape), quitAfter passes, the screenshot
/// is written or the game asks to quit (Application::Quit). Returns 0 on success, the
/// game's status when it asked to quit, 1 when the window, the GL context or the font
/// cannot be made (a message on stderr says which), a shootWhen moment never came or the
/// window closed before an asked screenshot was taken, 4 when the screenshot cannot be written.
int RunWindow(platform::World& world, const WindowOptions& options);

/// Hands the folder the system gives the app for its data to the files layer
/// (Files::SetSystemDataPath): SDL's preference path, the app's private folder, on a phone.
/// A Linux desktop keeps $XDG_DATA_HOME/riftrooms, where players' saves already are, so
/// there this does nothing. Call before anything reads or writes the data folder.
void UseSystemDataPath();

/// True when SDL can open a visible window here: a display is available (on a Linux
/// desktop, DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER names a driver) and the
/// driver is not an off-screen one.
bool CanOpenWindow();

}  // namespace render
