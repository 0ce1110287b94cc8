#include "platform/core/Application.h"

namespace platform {

namespace {
bool gFocused = true;
int gTargetFrameRate = 60;
}  // namespace

bool Application::isFocused() { return gFocused; }
void Application::SetFocused(bool focused) { gFocused = focused; }
int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::SetTargetFrameRate(int fps) { gTargetFrameRate = fps > 0 ? fps : 60; }

}  // namespace platform
