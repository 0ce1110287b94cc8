#include "platform/core/Application.h"

namespace platform {

namespace {
bool gFocused = true;
int gTargetFrameRate = 60;
bool gQuit = false;
int gQuitStatus = 0;
float gHitStop = 0;  // real seconds of hit-stop still due
}  // namespace

bool Application::isFocused() { return gFocused; }
void Application::SetFocused(bool focused) { gFocused = focused; }
int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::SetTargetFrameRate(int fps) { gTargetFrameRate = fps > 0 ? fps : 60; }
void Application::Quit(int status) {
    gQuit = true;
    gQuitStatus = status;
}
void Application::RequestHitStop(float seconds) {
    if (seconds > gHitStop) gHitStop = seconds;
}
bool Application::TakeHitStop(float realDelta) {
    if (gHitStop <= 0) return false;
    gHitStop -= realDelta;
    if (gHitStop < 0) gHitStop = 0;
    return true;
}
float Application::hitStopLeft() { return gHitStop; }
bool Application::quitRequested() { return gQuit; }
int Application::quitStatus() { return gQuitStatus; }
void Application::ClearQuit() {
    gQuit = false;
    gQuitStatus = 0;
}

}  // namespace platform
