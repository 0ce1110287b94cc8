#include "render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GuiDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"
#include "platform/view/CameraRegistry.h"
#include "render/FontAtlas.h"

namespace render {

using namespace platform;

namespace {

// Unit space of a graphic: u right, v up, (0, 0) its bottom-left corner.
struct UV {
    float u, v;
};
using Poly = std::vector<UV>;

// Channels are clamped to 0..1 first, so a tint product above 1 comes out as full intensity.
ImU32 ToU32(ColorRGBA c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)));
}

ColorRGBA Mul(ColorRGBA a, ColorRGBA b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Keeps the part of a convex polygon where nx * u + ny * v + c >= 0.
void ClipHalf(const Poly& in, Poly& out, float nx, float ny, float c) {
    // One pass of polygon clipping against a line. Clearing out first means in and out must be
    // different buffers, which is why the radial fill goes through two of them. An empty input, or
    // one wholly outside, gives an empty result.
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        UV a = in[i], b = in[(i + 1) % n];
        float fa = nx * a.u + ny * a.v + c, fb = nx * b.u + ny * b.v + c;
        if (fa >= 0) out.push_back(a);
        // The edge crosses the line, so the crossing point is added. The signs differ here, so fa
        // - fb cannot be zero. Example: keeping u <= 0.3 (nx = -1, c = 0.3) on the edge (0,0) to
        // (1,0) gives fa = 0.3, fb = -0.7, t = 0.3 and the point (0.3, 0).
        if ((fa >= 0) != (fb >= 0)) {
            float t = fa / (fa - fb);
            out.push_back({a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
        }
    }
}

// Direction of angle deg, clockwise from the top as seen on screen.
UV Dir(float deg) {
    // Sine goes to u and cosine to v, the reverse of the usual order, so 0 degrees points up and
    // 90 points right.
    float r = deg * kDeg2Rad;
    return {std::sin(r), std::cos(r)};
}

// Writes the points counter-clockwise in unit space, centred on (0.5, 0.5). It is a circle only in
// that space: a quad that is not square stretches it into an ellipse.
void Ellipse(Poly& out, float radius, int segments) {
    out.clear();
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({0.5f + radius * std::cos(a), 0.5f + radius * std::sin(a)});
    }
}

// The radius comes as separate shares of the width and the height, so a corner can be round on
// screen although unit space is stretched. Each is capped at 0.5, where the arcs of neighbouring
// corners meet; a larger value would make them cross.
void RoundedRect(Poly& out, float ru, float rv) {
    out.clear();
    ru = std::min(ru, 0.5f);
    rv = std::min(rv, 0.5f);
    // The corners run bottom-right, top-right, top-left, bottom-left, and each arc starts where
    // the one before it ended in angle. Together they give one counter-clockwise outline of 28
    // points, the straight sides being the gaps between arcs.
    const UV centres[4] = {{1 - ru, rv}, {1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}};
    const float starts[4] = {-90, 0, 90, 180};
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= 6; ++s) {
            float a = (starts[c] + 90.0f * static_cast<float>(s) / 6.0f) * kDeg2Rad;
            out.push_back({centres[c].u + ru * std::cos(a), centres[c].v + rv * std::sin(a)});
        }
}

}  // namespace

namespace {

// Carries unit-space polygons onto one quad. The corners in p keep the Quad order, and scratch is
// borrowed from the renderer so that the mapped points need no fresh allocation for each polygon.
struct Painter {
    ImDrawList* list;
    ImVec2 p[4];
    std::vector<ImVec2>& scratch;

    // Moves along the bottom and top edges by u, then between those two points by v. Values
    // slightly outside 0..1 are carried on past the edge, which the outermost grid lines rely on.
    ImVec2 Map(UV x) const {
        ImVec2 bottom{p[0].x + (p[1].x - p[0].x) * x.u, p[0].y + (p[1].y - p[0].y) * x.u};
        ImVec2 top{p[3].x + (p[2].x - p[3].x) * x.u, p[3].y + (p[2].y - p[3].y) * x.u};
        return {bottom.x + (top.x - bottom.x) * x.v, bottom.y + (top.y - bottom.y) * x.v};
    }
    void Fill(const Poly& poly, ImU32 col) {
        // Clipping can leave nothing, or just a point or an edge, and those have no area to fill.
        if (poly.size() < 3) return;
        scratch.clear();
        for (const UV& x : poly) scratch.push_back(Map(x));
        // Twice the signed area by the shoelace sum. Unit shapes run counter-clockwise with v up,
        // so on an upright quad this is negative: corners (0,10), (10,10), (10,0), (0,0) give -200
        // and are reversed. A mirrored quad gives a positive sum and keeps its order.
        float area = 0;
        for (size_t i = 0; i < scratch.size(); ++i) {
            const ImVec2& m = scratch[i];
            const ImVec2& n = scratch[(i + 1) % scratch.size()];
            area += m.x * n.y - n.x * m.y;
        }
        // ImGui wants clockwise points on screen (y down) for its anti-aliased fringe.
        if (area < 0) std::reverse(scratch.begin(), scratch.end());
        list->AddConvexPolyFilled(scratch.data(), static_cast<int>(scratch.size()), col);
    }
    // The thickness is in screen pixels and is centred on the outline, so half of a border lies
    // outside the shape.
    void Outline(const Poly& poly, ImU32 col, float thickness) {
        if (poly.size() < 2 || thickness <= 0) return;
        scratch.clear();
        for (const UV& x : poly) scratch.push_back(Map(x));
        list->AddPolyline(scratch.data(), static_cast<int>(scratch.size()), col, ImDrawFlags_Closed,
                          thickness);
    }
};

}  // namespace

// The buffers keep their capacity between sprites. Here a takes the straight cuts of a linear
// fill, while b and c take the two successive cuts of a radial sector.
struct UiRenderer::Scratch {
    std::vector<ImVec2> points;
    std::vector<Poly> pieces;
    Poly outline, inner, a, b, c;
};

UiRenderer::UiRenderer(FontAtlas& font) : font_(font), s_(std::make_unique<Scratch>()) {}
// Defined here, where Scratch is a complete type, because the unique_ptr has to be able to delete
// it.
UiRenderer::~UiRenderer() = default;

// Fills out with the item's corners in ImGui space, and pxScale with the number of pixels one
// canvas unit covers. Returns false when the item cannot be placed, and the caller then skips it.
bool UiRenderer::Project(const UiDrawItem& item, const Camera* cam, int width, int height,
                         Quad& out, float& pxScale) const {
    const Rect& r = item.rect;
    const float H = static_cast<float>(height);
    if (!item.canvas || item.canvas->renderMode == RenderMode::ScreenSpace) {
        // Item rectangles have y up from the bottom of the screen and ImGui has y down from the
        // top. With a height of 720, a rect at y = 100 and 50 tall has its bottom edge at 620 and
        // its top edge at 570.
        out.p[0] = {r.x, H - r.y};
        out.p[1] = {r.x + r.width, H - r.y};
        out.p[2] = {r.x + r.width, H - (r.y + r.height)};
        out.p[3] = {r.x, H - (r.y + r.height)};
        pxScale = 1;
        return true;
    }
    if (!cam) return false;
    const Node& node = item.canvas->transform();
    const Vec3 corners[4] = {{r.x, r.y, 0},
                             {r.x + r.width, r.y, 0},
                             {r.x + r.width, r.y + r.height, 0},
                             {r.x, r.y + r.height, 0}};
    for (int i = 0; i < 4; ++i) {
        Vec3 s = cam->WorldToScreenPoint(node.TransformPoint(corners[i]));
        // One corner at or before the near plane drops the whole item, since a projected point
        // there would no longer give a usable quad.
        if (s.z <= cam->nearClipPlane) return false;
        out.p[i] = {s.x, H - s.y};
    }
    (void)width;
    // The scale is measured along the left edge alone, so in perspective the text of an item has
    // one size throughout. A rect without height falls back to 1 and avoids a division by zero.
    float edge = std::hypot(out.p[3].x - out.p[0].x, out.p[3].y - out.p[0].y);
    pxScale = r.height > 0 ? edge / r.height : 1.0f;
    return true;
}

void UiRenderer::DrawText(ImDrawList* list, std::string_view text, float fontPx, ImVec2 min,
                          ImVec2 max, int alignment, ColorRGBA color, const TextEdge& edge) {
    ImFont* f = font_.font();
    if (!f || text.empty() || fontPx <= 0.5f || color.a <= 0) return;
    font_.Request(text);
    const int h = alignment % 3, v = alignment / 3;
    int lines = 1;
    for (char ch : text)
        if (ch == '\n') ++lines;
    const float lineH = font_.LineHeight(fontPx);
    const float blockH = lineH * static_cast<float>(lines);
    float y = v == 0 ? min.y : v == 1 ? (min.y + max.y - blockH) * 0.5f : max.y - blockH;
    const ImU32 col = ToU32(color);
    ColorRGBA oc = edge.outline;
    oc.a *= color.a;
    const ImU32 outlineCol = ToU32(oc);
    // The outline: the line drawn in the outline colour at sixteen points around a circle of
    // the outline's radius, under the fill.
    const float r = edge.outlinePx;
    constexpr int kRing = 16;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        float w = font_.LineWidth(line, fontPx);
        float x = h == 0 ? min.x : h == 1 ? (min.x + max.x - w) * 0.5f : max.x - w;
        const ImVec2 at(std::floor(x), std::floor(y));
        if (r > 0 && oc.a > 0)
            for (int k = 0; k < kRing; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / kRing;
                const float dx = std::cos(a) * r, dy = std::sin(a) * r;
                list->AddText(f, fontPx, ImVec2(at.x + dx, at.y + dy), outlineCol, line.data(),
                              line.data() + line.size());
                if (edge.bold)
                    list->AddText(f, fontPx, ImVec2(at.x + dx + 1, at.y + dy), outlineCol,
                                  line.data(), line.data() + line.size());
            }
        list->AddText(f, fontPx, at, col, line.data(), line.data() + line.size());
        if (edge.bold)
            list->AddText(f, fontPx, ImVec2(at.x + 1, at.y), col, line.data(),
                          line.data() + line.size());
        y += lineH;
        start = end + 1;
    }
}

void UiRenderer::DrawSprite(ImDrawList* list, const Sprite* sprite, const Image* image,
                            const Quad& q, ColorRGBA tint, float pxScale, Vec2 tiles) {
    Painter pt{list, {q.p[0], q.p[1], q.p[2], q.p[3]}, s_->points};
    const float wPx = std::hypot(q.p[1].x - q.p[0].x, q.p[1].y - q.p[0].y);
    const float hPx = std::hypot(q.p[3].x - q.p[0].x, q.p[3].y - q.p[0].y);
    const float shortPx = std::max(1.0f, std::min(wPx, hPx));
    // A missing sprite is drawn as a plain tinted rectangle. The other shapes therefore imply a
    // sprite, and the branches for them read it without checking.
    const SpriteShape shape = sprite ? sprite->shape : SpriteShape::Rect;
    const ColorRGBA fill = sprite ? Mul(tint, sprite->color) : tint;

    // The shape as convex pieces in unit space (scratch kept across frames: no allocation
    // once the largest sprite has been drawn).
    std::vector<Poly>& pieces = s_->pieces;
    // Only the first used entries of pieces belong to this sprite; the ones after them still hold
    // polygons of earlier sprites. The reference piece() returns is good until its next call,
    // which may grow the vector and move its elements.
    size_t used = 0;
    auto piece = [&]() -> Poly& {
        if (used == pieces.size()) pieces.emplace_back();
        Poly& p = pieces[used++];
        p.clear();
        return p;
    };
    Poly& outline = s_->outline;
    outline.clear();
    switch (shape) {
        case SpriteShape::Rect:
        case SpriteShape::Grid: outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; break;
        case SpriteShape::RoundedRect: {
            // The radius is a share of the shorter side. On a 200 x 100 quad a cornerRadius of
            // 0.25 is 25 px, passed on as 0.125 of the width and 0.25 of the height, which is
            // round on screen.
            float rPx = Clamp(sprite->cornerRadius, 0.0f, 0.5f) * shortPx;
            RoundedRect(outline, rPx / std::max(wPx, 1.0f), rPx / std::max(hPx, 1.0f));
            break;
        }
        case SpriteShape::Circle:
        case SpriteShape::Ring: Ellipse(outline, 0.5f, 48); break;
    }
    if (shape == SpriteShape::Ring) {
        // The band between the outer ellipse and an inner one, as thin quads.
        float width = Clamp(sprite->borderWidth > 0 ? sprite->borderWidth : 0.1f, 0.0f, 0.5f);
        // The band's width is a share of the quad's sides, 0.1 when the sprite sets none. At 0.5
        // the inner ellipse shrinks to the centre and the ring becomes a full disc.
        float inner = 0.5f - width;
        Poly& in = s_->inner;
        Ellipse(in, inner, 48);
        for (size_t i = 0; i < outline.size(); ++i) {
            size_t j = (i + 1) % outline.size();
            // C++17 evaluates piece() before the arguments, so pieces[used - 1] is the polygon
            // just handed out. A ring is not convex, hence one quad for each segment.
            piece().insert(pieces[used - 1].end(), {outline[i], outline[j], in[j], in[i]});
        }
    } else if (shape == SpriteShape::Grid) {
        // Lines at every tile edge; the tile count comes from the raw image's uvRect.
        float tu = std::max(1.0f, std::fabs(tiles.x)), tv = std::max(1.0f, std::fabs(tiles.y));
        float lw = Clamp(sprite->gridLine, 0.0f, 1.0f);
        for (int i = 0; i <= static_cast<int>(tu); ++i) {
            // gridLine is a share of one tile. With 4 tiles and 0.1, lines sit at 0, 0.25, 0.5,
            // 0.75 and 1, each 0.025 wide. The first and last stick out of the rectangle by half
            // their width.
            float u = static_cast<float>(i) / tu, hw = lw * 0.5f / tu;
            piece().insert(pieces[used - 1].end(),
                           {{u - hw, 0}, {u + hw, 0}, {u + hw, 1}, {u - hw, 1}});
        }
        for (int i = 0; i <= static_cast<int>(tv); ++i) {
            float v = static_cast<float>(i) / tv, hw = lw * 0.5f / tv;
            piece().insert(pieces[used - 1].end(),
                           {{0, v - hw}, {1, v - hw}, {1, v + hw}, {0, v + hw}});
        }
    } else {
        Poly& p = piece();
        p.insert(p.end(), outline.begin(), outline.end());
    }

    // Fill amount: keep only the filled part of every piece.
    const FillMethod method = image ? image->fillMethod : FillMethod::None;
    const float amount = image ? Clamp01(image->fillAmount) : 1.0f;
    const bool full = method == FillMethod::None || amount >= 1.0f;
    const ImU32 col = ToU32(fill);
    for (size_t pi = 0; pi < used; ++pi) {
        const Poly& shapePiece = pieces[pi];
        if (full) {
            pt.Fill(shapePiece, col);
            continue;
        }
        // An empty fill draws no body, but the glyph further down still appears.
        if (amount <= 0) break;
        if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
            bool horiz = method == FillMethod::Horizontal;
            bool fromMax = image->fillOrigin == 1;
            float nx = horiz ? 1.0f : 0.0f, ny = horiz ? 0.0f : 1.0f;
            // keep coordinate <= amount (from min) or >= 1 - amount (from max)
            if (fromMax)
                ClipHalf(shapePiece, s_->a, nx, ny, -(1.0f - amount));
            else
                ClipHalf(shapePiece, s_->a, -nx, -ny, amount);
            pt.Fill(s_->a, col);
            continue;
        }
        // Radial: split the swept angle into sectors of at most 90 degrees (convex).
        static constexpr float kOrigins[4] = {180, 90, 0, 270};  // bottom, right, top, left
        // Each of the four origins is the angle of the side where the sweep starts.
        // Counter-clockwise fills begin at origin - sweep, so the loop below can run clockwise in
        // both cases.
        float origin = kOrigins[std::clamp(image->fillOrigin, 0, 3)];
        float sweep = 360.0f * amount;
        float from = image->fillClockwise ? origin : origin - sweep;
        // An amount of 0.3 sweeps 108 degrees, which makes two sectors of 54. Two half-plane cuts
        // describe a wedge only below 180 degrees, so a larger sweep cannot be cut in one go.
        int sectors = static_cast<int>(std::ceil(sweep / 90.0f));
        for (int s = 0; s < sectors; ++s) {
            float a0 = from + sweep * static_cast<float>(s) / static_cast<float>(sectors);
            float a1 = from + sweep * static_cast<float>(s + 1) / static_cast<float>(sectors);
            UV da = Dir(a0), db = Dir(a1);
            // clockwise of da: da.v * u' - da.u * v' >= 0 with (u', v') from the centre
            ClipHalf(shapePiece, s_->b, da.v, -da.u, -(da.v * 0.5f - da.u * 0.5f));
            // The second cut keeps what lies counter-clockwise of db. From 0 to 90 degrees the
            // first cut leaves the right half and this one its upper part: the top right quarter.
            ClipHalf(s_->b, s_->c, -db.v, db.u, (db.v * 0.5f - db.u * 0.5f));
            pt.Fill(s_->c, col);
        }
    }
    // A partly filled image gets no border, because the outline describes the uncut shape.
    if (sprite && full && sprite->borderWidth > 0 && shape != SpriteShape::Ring &&
        shape != SpriteShape::Grid) {
        float t = Clamp(sprite->borderWidth, 0.0f, 0.5f) * shortPx;
        pt.Outline(outline, ToU32(Mul(sprite->borderColor, ColorRGBA{1, 1, 1, tint.a})), t);
    }
    // The glyph is centred in the quad's bounding box and stays upright even when the quad is
    // rotated. From the tint it takes the alpha but not the colour, so it fades along with the
    // item.
    if (sprite && !sprite->glyph.empty()) {
        float px = Clamp(sprite->glyphScale, 0.0f, 2.0f) * shortPx;
        ImVec2 mn{std::min({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
                  std::min({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
        ImVec2 mx{std::max({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
                  std::max({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
        DrawText(list, sprite->glyph, px, mn, mx, 4,
                 Mul(sprite->glyphColor, ColorRGBA{1, 1, 1, tint.a}));
    }
    (void)pxScale;
}

void UiRenderer::DrawItem(ImDrawList* list, const UiDrawItem& item, const Quad& q, float pxScale) {
    switch (item.kind) {
        case UiDrawItem::Kind::Image: {
            auto* img = static_cast<const Image*>(item.graphic);
            DrawSprite(list, img->sprite, img, q, item.color, pxScale, {1, 1});
            break;
        }
        case UiDrawItem::Kind::RawImage: {
            auto* raw = static_cast<const RawImage*>(item.graphic);
            DrawSprite(list, raw->texture, nullptr, q, item.color, pxScale,
                       {raw->uvRect.width, raw->uvRect.height});
            break;
        }
        case UiDrawItem::Kind::Text: {
            auto* t = static_cast<const Text*>(item.graphic);
            ImVec2 mn{std::min(q.p[0].x, q.p[2].x), std::min(q.p[0].y, q.p[2].y)};
            ImVec2 mx{std::max(q.p[0].x, q.p[2].x), std::max(q.p[0].y, q.p[2].y)};
            // Wrapped and shrunk as the Text asks, with the real font: what the layout tests
            // check is what is drawn.
            font_.Request(t->text);
            const platform::TextFitResult fit = platform::TextFit::Fit(
                font_, *t, item.unitScale * pxScale, {mx.x - mn.x, mx.y - mn.y}, fitted_);
            TextEdge edge;
            edge.outlinePx = t->outlineWidth * item.unitScale * pxScale;
            edge.outline = t->outlineColor;
            edge.bold = t->bold;
            DrawText(list, fitted_, fit.fontSize, mn, mx, static_cast<int>(t->alignment),
                     item.color, edge);
            break;
        }
    }
}

void UiRenderer::Prepare(World& world) {
    UiSystem* ui = world.FindSystem<UiSystem>();
    if (!ui) return;
    // The world's own layout ran before the end of its frame, when destroyed objects are
    // freed: lay out again so no draw item points at a graphic that is gone.
    ui->Layout();
    // A screen opened in this frame (the rune choice, the end screen) shows names and
    // numbers made at run time: asked for here, they are in the atlas before it is drawn.
    for (const UiDrawItem& item : ui->drawItems())
        if (item.kind == UiDrawItem::Kind::Text && item.graphic && item.color.a > 0.0f)
            font_.Request(static_cast<const Text*>(item.graphic)->text);
    for (const GuiLabel& l : ui->guiDrawList().labels()) font_.Request(l.text);
}

void UiRenderer::Draw(World& world, ImDrawList* list, int width, int height) {
    height_ = height;
    UiSystem* ui = world.FindSystem<UiSystem>();
    if (!ui) return;
    // World canvases are seen through the world's main camera (else its first one).
    const Camera* cam = nullptr;
    if (auto* reg = world.FindSystem<CameraRegistry>()) {
        for (const Camera* c : reg->cameras())
            if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) {
                cam = c;
                break;
            }
        if (!cam)
            for (const Camera* c : reg->cameras())
                if (c->isActiveAndEnabled()) {
                    cam = c;
                    break;
                }
    }
    for (const UiDrawItem& item : ui->drawItems()) {
        if (!item.graphic || item.color.a <= 0.0f) continue;
        Quad q;
        float pxScale = 1;
        if (!Project(item, cam, width, height, q, pxScale)) continue;
        DrawItem(list, item, q, pxScale);
    }
    for (const GuiLabel& l : ui->guiDrawList().labels()) {
        const GuiStyle& s = l.style;
        ImVec2 mn{l.rect.x + s.paddingLeft, l.rect.y + s.paddingTop};
        ImVec2 mx{l.rect.x + l.rect.width - s.paddingRight,
                  l.rect.y + l.rect.height - s.paddingBottom};
        DrawText(list, l.text, static_cast<float>(l.fontSize), mn, mx,
                 static_cast<int>(s.alignment), s.textColor);
    }
}

}  // namespace render
