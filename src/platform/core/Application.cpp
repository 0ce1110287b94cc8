/*
 * Keeps focus, frame rate and the quit request in process-wide variables without locking; setters
 * only store values, which callers must poll.
 */
#include "platform/core/Application.h"

namespace platform {

namespace {
bool gFocused = true;
int gTargetFrameRate = 60;
bool gQuit = false;
int gQuitStatus = 0;
}  // namespace

bool Application::isFocused() { return gFocused; }
void Application::SetFocused(bool focused) { gFocused = focused; }
int Application::targetFrameRate() { return gTargetFrameRate; }
// Zero or less falls back to 60, keeping the stored rate positive: -1 gives 60, 30 stays 30.
void Application::SetTargetFrameRate(int fps) { gTargetFrameRate = fps > 0 ? fps : 60; }
void Application::Quit(int status) {
    gQuit = true;
    gQuitStatus = status;
}
bool Application::quitRequested() { return gQuit; }
int Application::quitStatus() { return gQuitStatus; }
void Application::ClearQuit() {
    gQuit = false;
    gQuitStatus = 0;
}

}  // namespace platform
