#pragma once
// The SDL window with its GL context, the ImGui context and the renderers that draw into
// it. Made and destroyed on the main thread; everything GL lives between Open and the
// destructor.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/FontAtlas.h"
#include "render/FrameStats.h"
#include "render/InputMapper.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

namespace platform {
class World;
}

namespace render {

struct WindowOptions;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window; false with a message when SDL, GL, the shaders or the font fail.
    bool Open(const WindowOptions& options, std::string& error);

    /// Drains SDL's event queue into the world's input and the application's lifecycle
    /// (Application::NotifyLifecycle: a phone's background, foreground, terminating and
    /// low-memory events; a minimised or unfocused window counts as the background, the
    /// focus coming back as the foreground). False once the window was closed or the
    /// system ends the app. With WindowOptions::onKey set (a replay's window) nothing reaches
    /// the world or the listeners: key presses go to onKey, and only closing is heard.
    bool PumpEvents(platform::World& world);
    /// Draws the world (scene, UI, statistics overlay) into the back buffer.
    void Draw(platform::World& world, FrameStats& stats);
    void Present();
    /// Waits for the drawing to finish and reads the back buffer as top-to-bottom RGBA rows
    /// of drawableWidth() x drawableHeight() pixels (call before Present).
    void ReadBack(std::vector<unsigned char>& rgba);
    void ToggleFullscreen();
    void SetTitle(const std::string& title);

    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    bool isGles() const { return gles_; }
    /// The driver's GL_VERSION text ("4.5 (Core Profile) Mesa ...", "OpenGL ES 3.2 Mesa ...").
    const std::string& contextVersion() const { return contextVersion_; }
    bool showStats = false;

private:
    void UpdateSizes();
    void DrawStats();

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool sdlInit_ = false;
    bool padInit_ = false;
    bool imgui_ = false;
    bool gles_ = false;
    std::string contextVersion_;
    int drawW_ = 1, drawH_ = 1;
    FontAtlas font_;
    unsigned fontLanguage_ = 0;  // Lang::revision() the atlas has the characters of
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    InputMapper input_;
    FrameStats shown_;  // the figures on the overlay, refreshed a few times a second
    double shownAge_ = 1e9;
    bool escapeQuits_ = true;
    std::function<void(platform::Key)> onKey_;  // set: the world takes no device input
};

}  // namespace render
