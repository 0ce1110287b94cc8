#pragma once
// The UI font: IPA Gothic (Japanese and Latin) loaded into Dear ImGui's atlas, with glyph
// ranges built from what the game shows: every string in the content folder, ImGui's
// Japanese range (kana and the common kanji) and Latin. Texts met at run time whose
// characters are not in the atlas are noted (Request) and the atlas is rebuilt once
// between frames (RebuildIfNeeded), so a rare kanji shows after one frame instead of as a
// box forever. Characters outside the basic plane are not drawn.
//
// Also the platform's FontMetrics in the window, so GUI measurement uses the real font.
// Needs an ImGui context; the GL texture is re-made by the caller after a rebuild.
#include <imgui/imgui.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontMetrics.h"

namespace render {

class FontAtlas : public platform::FontMetrics {
public:
    /// Pixel size the glyphs are rasterised at; texts of other sizes are scaled.
    static constexpr float kBakeSize = 28.0f;

    /// $RIFTROOMS_FONT, else IPA Gothic from fonts-ipafont-gothic.
    static std::string DefaultFontPath();
    /// Adds the characters of every string (keys too) of every .json file under dir.
    static void CollectContentCodepoints(const std::string& dir, std::vector<uint32_t>& out);

    /// Builds the atlas of the current ImGui context. False with a message naming the file
    /// (and the package that provides it) when the font cannot be read.
    bool Load(const std::string& fontPath, const std::vector<uint32_t>& extraCodepoints,
              std::string& error);
    ImFont* font() const { return font_; }

    /// Notes characters of text missing from the atlas.
    void Request(std::string_view utf8);
    /// Rebuilds the atlas when Request found new characters; true when it did (the caller
    /// then re-creates the font texture). Call between ImGui frames.
    bool RebuildIfNeeded();

    float LineWidth(std::string_view utf8Line, float fontSize) const override;
    float LineHeight(float fontSize) const override { return fontSize; }

private:
    bool Build(std::string& error);

    std::string path_;
    std::vector<uint32_t> wanted_;      // sorted, unique, <= 0xFFFF
    std::vector<uint8_t> tried_;        // one flag per basic-plane character
    std::vector<uint32_t> pending_;
    ImVector<ImWchar> ranges_;          // must outlive the atlas build
    ImFont* font_ = nullptr;
};

}  // namespace render
