#include "render/RunWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Assets.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "render/FrameStats.h"
#include "render/Screenshot.h"
#include "render/SdlMixerBackend.h"
#include "render/Window.h"

namespace render {

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

namespace {
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

void UseSystemDataPath() {
#ifdef __ANDROID__
    // On Android the organisation and app names are not used: this is the app's internal
    // storage, private to it and removed with it.
    if (char* path = SDL_GetPrefPath("riftrooms", "riftrooms")) {
        platform::Files::SetSystemDataPath(path);
        SDL_free(path);
    }
#endif
}

bool CanOpenWindow() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A desktop session names its display. Without one SDL would try its other drivers: the
    // Wayland probe prints errors, and an off-screen driver "opens" a window nobody sees, in
    // which the game would run for ever. An explicit SDL_VIDEODRIVER is the user's choice.
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
        return false;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_Window* w =
        invisible ? nullptr
                  : SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    bool ok = w != nullptr;
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

int RunWindow(platform::World& world, const WindowOptions& o) {
    const bool screenshot = !o.screenshotFile.empty();
    int result = 0;
    std::shared_ptr<platform::AudioBackend> audio;
    {
        Window window;
        std::string error;
        if (!window.Open(o, error)) {
            std::fprintf(stderr, "riftrooms: %s\n", error.c_str());
            return 1;
        }
        platform::Application::ClearQuit();
        SdlMixerBackend::SilenceDeviceErrors();
        const bool audioInit = o.audio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (audioInit) {
            audio = SdlMixerBackend::Create();
            // Every clip is converted to the device's format now (asking its playback
            // length builds the buffer the device plays) rather than at its first play,
            // which would be in the middle of a fight.
            if (audio)
                for (const platform::AudioClip* clip :
                     platform::Assets::Get().All<platform::AudioClip>())
                    audio->PlaybackLength(*clip);
            platform::AudioSystem::SetDefaultBackend(audio);
            world.System<platform::AudioSystem>().SetBackend(audio);
        }

        // Short of memory, the device's copies of the clips not playing go: each is made
        // again when next played.
        const int lowMemory =
            platform::Application::AddLifecycleListener([&audio](platform::AppEvent e) {
                if (e == platform::AppEvent::lowMemory && audio) audio->ReleaseCaches();
            });
        const float fixed = o.fixedDelta > 0 ? o.fixedDelta : (screenshot ? 1.0f / 60.0f : 0.0f);
        const float cap = o.maxDelta > 0 ? o.maxDelta : 0.1f;
        std::vector<unsigned char> pixels;
        Clock::time_point last = Clock::now();
        bool first = true;
        double owed = 0;  // real seconds not yet handed to the world
        std::string title = o.title;
        int framesToShot = -1;  // a moment's shot: frames left once it came; -1 before
        bool shot = false;
        for (;;) {
            Clock::time_point frameStart = Clock::now();
            if (!window.PumpEvents(world)) break;
            float dt = fixed;
            if (dt <= 0) {
                // Whole milliseconds, the remainder carried to the next frame: the game clock
                // keeps up with the real one, and a recording of the deltas stays small.
                const double real = first ? 1.0 / 60.0 : Ms(last, frameStart) / 1000.0;
                owed += std::clamp(real, 0.0, static_cast<double>(cap));
                const int ms = static_cast<int>(owed * 1000.0);
                owed -= ms / 1000.0;
                dt = static_cast<float>(ms) / 1000.0f;
            }
            last = frameStart;
            first = false;
            FrameStats stats;
            Clock::time_point simStart = Clock::now();
            if (o.step) {
                if (!o.step(world, dt)) break;
            } else {
                // A hit-stop: the frame is drawn, the game gets no time (a recording of the
                // window's deltas holds the zeros, so a replay stops the same way).
                if (platform::Application::TakeHitStop(dt)) dt = 0;
                world.Step(dt);
            }
            if (o.titleNow) {
                std::string t = o.titleNow();
                if (t != title) window.SetTitle(title = std::move(t));
            }
            Clock::time_point drawStart = Clock::now();
            stats.simulationMs = Ms(simStart, drawStart);
            window.Draw(world, stats);

            const double gameTime = platform::Time::time();
            bool shoot = false;
            if (screenshot && o.shootWhen) {
                // A moment: counted in frames from the first one it holds in (a hit-stop's
                // frames pass no time, so a clock would stand still).
                if (framesToShot < 0 && o.shootWhen()) framesToShot = o.shootDelayFrames;
                if (framesToShot == 0) {
                    shoot = true;
                } else if (framesToShot > 0) {
                    --framesToShot;
                } else if (gameTime >= o.screenshotAt) {
                    std::fprintf(stderr,
                                 "riftrooms: screenshot: the moment did not come in %.0f s of "
                                 "game time; nothing written\n",
                                 static_cast<double>(o.screenshotAt));
                    result = 1;
                    break;
                }
            } else if (screenshot) {
                // A game paused by a menu (time scale 0) never reaches the asked game time:
                // ten seconds of real frames later the shot is taken anyway, so the run ends.
                shoot = gameTime + 1e-6 >= o.screenshotAt ||
                        platform::Time::unscaledTime() >= o.screenshotAt + 10.0;
            }
            if (shoot) window.ReadBack(pixels);
            window.Present();
            Clock::time_point end = Clock::now();
            stats.drawMs = Ms(drawStart, end);
            stats.frameMs = Ms(frameStart, end);
            FrameStats::Last() = stats;

            if (shoot) {
                shot = true;
                if (!Screenshot::WritePng(o.screenshotFile, window.drawableWidth(),
                                          window.drawableHeight(), pixels, error)) {
                    std::fprintf(stderr, "riftrooms: screenshot: %s\n", error.c_str());
                    result = 4;
                }
                break;
            }
            if (o.quitAfter > 0 && gameTime >= o.quitAfter) break;
            if (platform::Application::quitRequested()) {
                result = platform::Application::quitStatus();
                break;
            }
            // Hold the player's frame cap (vsync alone gives whatever the display runs at).
            // Fixed-delta runs (screenshots, recordings) go as fast as they can.
            if (fixed <= 0) {
                const auto budget = std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(1.0 / platform::Application::targetFrameRate()));
                std::this_thread::sleep_until(frameStart + budget);
            }
        }
        if (screenshot && !shot && result == 0) {
            // Closed, or the game ended, before the picture: no file, and not a success.
            std::fprintf(stderr, "riftrooms: screenshot: the window closed before the shot\n");
            result = 1;
        }
        platform::Application::RemoveLifecycleListener(lowMemory);
        // The mixer must be closed while SDL still runs and before the window goes.
        world.System<platform::AudioSystem>().SetBackend(nullptr);
        platform::AudioSystem::SetDefaultBackend(nullptr);
        audio.reset();
        if (audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return result;
}

}  // namespace render
