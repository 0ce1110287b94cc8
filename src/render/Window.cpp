#include "render/Window.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdio>

#include "platform/content/Assets.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/text/Lang.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "render/RunWindow.h"
#include "render/Screenshot.h"

namespace render {

Window::Window() = default;

Window::~Window() {
    // The renderers go first, while the GL context and the font atlas that ui_ refers to still
    // exist.
    scene_.reset();
    ui_.reset();
    if (imgui_) {
        // Gui was given a pointer to font_, which dies with this object, so the pointer is
        // withdrawn before anything else of the font goes.
        platform::Gui::SetFontMetrics(nullptr);
        font_.DestroyTexture();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    // The controller is closed while its subsystem is still running.
    input_.CloseController();
    if (padInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::Open(const WindowOptions& o, std::string& error) {
    // A phone reaches GLES through EGL; on an X11 desktop SDL would ask GLX for an ES
    // profile instead, so the phone's path is checked through EGL there too.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, o.forceGles ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    sdlInit_ = true;
    // Controllers are optional: without the subsystem the game plays by touch and keys.
    padInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Desktop core profile first, GLES 3.0 (phones, some embedded drivers) second.
    struct Attempt {
        int profile, major, minor;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const Attempt& a : attempts) {
        if (o.forceGles && a.profile != SDL_GL_CONTEXT_PROFILE_ES) continue;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        gl_ = SDL_GL_CreateContext(window_);
        if (gl_) {
            gles_ = a.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!gl_) {
        error = std::string("no OpenGL 3.3 core or GLES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    if (const GLubyte* v = glGetString(GL_VERSION))
        contextVersion_ = reinterpret_cast<const char*>(v);

    scene_ = std::make_unique<SceneRenderer>();
    if (!scene_->Init(error)) {
        error = "shaders: " + error;
        return false;
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the window keeps no layout file in the working directory
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    ImGui_ImplOpenGL3_Init(gles_ ? "#version 300 es" : "#version 330 core");
    // The back end makes its device objects with a four-channel font texture of whatever
    // the atlas holds: let it do that while the atlas is still empty (a small default
    // font), then drop that texture; FontAtlas keeps the real atlas in one channel.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();

    std::vector<uint32_t> codepoints;
    FontAtlas::CollectContentCodepoints(platform::Assets::DefaultContentDir(), codepoints);
    FontAtlas::CollectLanguageCodepoints(codepoints);
    fontLanguage_ = platform::Lang::revision();
    if (!font_.Load(FontAtlas::DefaultFontPath(), codepoints, error,
                    FontAtlas::DefaultLatinFontPath()))
        return false;
    font_.Upload();
    platform::Gui::SetFontMetrics(&font_);
    ui_ = std::make_unique<UiRenderer>(font_);
    showStats = o.showStats;
    escapeQuits_ = o.escapeQuits;
    onKey_ = o.onKey;
    UpdateSizes();
    return true;
}

// On a high-DPI display the two sizes differ: an 800 x 600 window may have a 1600 x 1200 drawable.
// The input code gets both, while drawing and Screen use the drawable size.
void Window::UpdateSizes() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    // A size of zero is raised to 1, so that code dividing by width or height keeps working.
    if (drawW_ < 1) drawW_ = 1;
    if (drawH_ < 1) drawH_ = 1;
    input_.SetSizes(drawW_, drawH_, ww, wh);
    platform::Screen::SetSize(drawW_, drawH_);
}

void Window::ToggleFullscreen() {
    // The desktop fullscreen flag includes the plain fullscreen bit, so this test is true for
    // either kind. The sizes are refreshed at once rather than on the next event.
    Uint32 f = SDL_GetWindowFlags(window_);
    SDL_SetWindowFullscreen(
        window_, (f & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSizes();
}

void Window::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::PumpEvents(platform::World& world) {
    auto& input = world.System<platform::InputSystem>();
    bool open = true;
    SDL_Event e;
    if (onKey_) {
        // A replay's window: the recorded run is all the world hears.
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING ||
                (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
                open = false;
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              e.window.event == SDL_WINDOWEVENT_RESIZED))
                UpdateSizes();
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_ESCAPE && escapeQuits_) open = false;
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                if (e.key.keysym.sym == SDLK_F3) showStats = !showStats;
                onKey_(InputMapper::MapKey(e.key.keysym.sym));
            }
        }
        return open;
    }
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            // A phone's activity: leaving the screen, coming back, being ended, running
            // short of memory. The listeners save before this returns (see Application.h).
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                input_.ReleaseAll(input);
                platform::Application::NotifyLifecycle(platform::AppEvent::background);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                platform::Application::NotifyLifecycle(platform::AppEvent::foreground);
                break;
            case SDL_APP_TERMINATING:
                platform::Application::NotifyLifecycle(platform::AppEvent::terminating);
                open = false;
                break;
            case SDL_APP_LOWMEMORY:
                platform::Application::NotifyLifecycle(platform::AppEvent::lowMemory);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateSizes();
                // On the desktop a minimised or unfocused window is the app in the background.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    input_.ReleaseAll(input);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        platform::Application::SetFocused(false);
                    platform::Application::NotifyLifecycle(platform::AppEvent::background);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    platform::Application::SetFocused(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    platform::Application::NotifyLifecycle(platform::AppEvent::foreground);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE && escapeQuits_) open = false;
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F3) showStats = !showStats;
                input_.Handle(e, input);
                break;
            default: input_.Handle(e, input); break;
        }
    }
    return open;
}

void Window::Draw(platform::World& world, FrameStats& stats) {
    // A language just chosen brings its characters, and so does every text this frame
    // shows; a rebuilt atlas needs a new texture, which must not change inside an ImGui
    // frame.
    if (fontLanguage_ != platform::Lang::revision()) {
        fontLanguage_ = platform::Lang::revision();
        std::vector<uint32_t> codepoints;
        FontAtlas::CollectLanguageCodepoints(codepoints);
        font_.Want(codepoints);
    }
    ui_->Prepare(world);
    if (font_.RebuildIfNeeded()) font_.Upload();
    stats.gles = gles_;
    scene_->Draw(world, drawW_, drawH_, stats);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(drawW_), static_cast<float>(drawH_));
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    ui_->Draw(world, ImGui::GetBackgroundDrawList(), drawW_, drawH_);
    if (showStats) DrawStats();
    ImGui::Render();
    ImDrawData* dd = ImGui::GetDrawData();
    for (int i = 0; i < dd->CmdListsCount; ++i) {
        const ImDrawList* l = dd->CmdLists[i];
        for (const ImDrawCmd& cmd : l->CmdBuffer)
            if (!cmd.UserCallback) stats.AddDraw(cmd.ElemCount / 3);
    }
    ImGui_ImplOpenGL3_RenderDrawData(dd);
}

void Window::DrawStats() {
    // The last finished frame's figures, refreshed four times a second so they can be read.
    shownAge_ += FrameStats::Last().frameMs;  // this frame's own time is not known yet
    // At 16 ms a frame the sum passes 250 on the 16th frame. It grows only while the panel is
    // shown.
    if (shownAge_ > 250.0) {
        shown_ = FrameStats::Last();
        shownAge_ = 0;
    }
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "draw calls %d   triangles %lld   parts %d   particles %d\n"
                  "frame %.2f ms   simulation %.2f ms   drawing %.2f ms%s",
                  shown_.drawCalls, static_cast<long long>(shown_.triangles), shown_.modelInstances,
                  shown_.particles, shown_.frameMs, shown_.simulationMs, shown_.drawMs,
                  gles_ ? "   (GLES)" : "");
    ImDrawList* fg = ImGui::GetForegroundDrawList();
    // The text is measured to size the panel, with a fixed guess when there is no font. The box
    // starts at 6 and the text at 10, which leaves a margin of 4 pixels on each side.
    ImVec2 size = font_.font() ? font_.font()->CalcTextSizeA(16, 1e9f, 0, buf) : ImVec2(400, 40);
    fg->AddRectFilled(ImVec2(6, 6), ImVec2(14 + size.x, 14 + size.y), IM_COL32(0, 0, 0, 170), 4);
    fg->AddText(font_.font(), 16, ImVec2(10, 10), IM_COL32(255, 255, 255, 255), buf);
}

// With vsync on, the swap may block until the display refreshes, so time spent here can be waiting
// rather than drawing.
void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::ReadBack(std::vector<unsigned char>& rgba) {
    glFinish();
    Screenshot::ReadPixels(drawW_, drawH_, rgba);
}

}  // namespace render
