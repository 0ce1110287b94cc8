#pragma once
// Draws the platform's UI through Dear ImGui draw lists: the UI system's draw items
// (screen canvases in pixels, world canvases projected through the main camera) and then
// the labels of the GUI pass, over the 3D scene. Sprites are drawn from their shape
// description; filled images are cut horizontally, vertically or radially (cooldowns).
// Canvas-group alpha arrives multiplied into each item's colour.
#include <imgui.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/ColorRGBA.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace platform {
class World;
class Sprite;
class Image;
class Camera;
struct UiDrawItem;
}  // namespace platform

namespace render {

class FontAtlas;

/// How a text's edge is drawn: outlinePx pixels of outline around each glyph (0: none);
/// bold draws the fill twice, a pixel apart.
struct TextEdge {
    float outlinePx = 0;
    platform::ColorRGBA outline{0, 0, 0, 1};
    bool bold = false;
};

class UiRenderer {
public:
    explicit UiRenderer(FontAtlas& font);
    ~UiRenderer();
    /// Lays the UI out for this frame and notes every character its texts and GUI labels
    /// show with the font atlas, so a rebuild between frames (FontAtlas::RebuildIfNeeded,
    /// before the ImGui frame) has them all before the frame that first shows them is
    /// drawn. Call once per frame, after the world's step and before Draw.
    void Prepare(platform::World& world);
    /// Draws the layout of the last Prepare into list for a screen of width x height pixels.
    void Draw(platform::World& world, ImDrawList* list, int width, int height);

private:
    struct Quad {
        ImVec2 p[4];  // ImGui space, corners bottom-left, bottom-right, top-right, top-left
    };
    void DrawItem(ImDrawList* list, const platform::UiDrawItem& item, const Quad& q, float pxScale);
    void DrawSprite(ImDrawList* list, const platform::Sprite* sprite, const platform::Image* image,
                    const Quad& q, platform::ColorRGBA tint, float pxScale, platform::Vec2 tiles);
    void DrawText(ImDrawList* list, std::string_view text, float fontPx, ImVec2 min, ImVec2 max,
                  int alignment, platform::ColorRGBA color, const TextEdge& edge = {});
    bool Project(const platform::UiDrawItem& item, const platform::Camera* cam, int width,
                 int height, Quad& out, float& pxScale) const;

    struct Scratch;  // shape buffers reused every frame

    FontAtlas& font_;
    std::unique_ptr<Scratch> s_;
    std::string fitted_;  // a text as TextFit set it, kept across frames
    int height_ = 0;
};

}  // namespace render
