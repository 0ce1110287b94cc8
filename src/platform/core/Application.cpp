#include "platform/core/Application.h"

#include <utility>
#include <vector>

namespace platform {

namespace {
bool gFocused = true;
int gTargetFrameRate = 60;
bool gQuit = false;
int gQuitStatus = 0;
bool gBackground = false;

struct Listener {
    int id;
    std::function<void(AppEvent)> call;
};
std::vector<Listener>& Listeners() {
    static std::vector<Listener> l;
    return l;
}
int gNextListener = 1;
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

int Application::AddLifecycleListener(std::function<void(AppEvent)> listener) {
    const int id = gNextListener++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void Application::RemoveLifecycleListener(int id) {
    auto& l = Listeners();
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->id == id) {
            l.erase(it);
            return;
        }
}

void Application::NotifyLifecycle(AppEvent event) {
    if (event == AppEvent::background || event == AppEvent::foreground) {
        const bool background = event == AppEvent::background;
        if (background == gBackground) return;
        gBackground = background;
    }
    // By id, looked up afresh each time: a listener may add or remove listeners.
    std::vector<int> ids;
    ids.reserve(Listeners().size());
    for (const Listener& l : Listeners()) ids.push_back(l.id);
    for (int id : ids)
        for (const Listener& l : Listeners())
            if (l.id == id) {
                // A copy: the call may remove its own entry, which would free the callable.
                std::function<void(AppEvent)> call = l.call;
                call(event);
                break;
            }
}

bool Application::inBackground() { return gBackground; }

}  // namespace platform
