#pragma once
// The UI font: IPA Gothic for Japanese merged with a font made for Latin text (DejaVu Sans),
// loaded into Dear ImGui's atlas with glyphs for what the game shows: the strings of the
// content folder, the texts of the language in use (and of Japanese, which stands in for a
// missing text) and printable ASCII. Latin letters (up to U+02AF) come from the Latin font,
// baked a little smaller so that its letters sit at the Japanese font's height; everything
// else from IPA Gothic, on one baseline. Texts met at run time whose characters are not in the
// atlas are noted (Request) and the atlas is rebuilt once between frames (RebuildIfNeeded), so a
// name or number built at run time shows after one frame instead of as a box forever.
// Characters outside the basic plane are not drawn.
//
// The atlas lives on the GPU as a one-channel texture (white glyphs, coverage in alpha);
// the CPU copy of its pixels is freed as soon as it is uploaded.
//
// Also the platform's FontMetrics in the window, so GUI measurement uses the real font.
// Needs an ImGui context; Upload and DestroyTexture also need the window's GL context.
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

    /// Size of the Latin font's glyphs as a share of kBakeSize.
    static constexpr float kLatinScale = 0.92f;
    /// Last code point drawn from the Latin font (the Latin blocks and IPA Extensions end here).
    static constexpr uint32_t kLatinLast = 0x02AF;

    /// $RIFTROOMS_FONT, else the IPA Gothic an app package carries (fonts/ipag.ttf beside
    /// the content folder), else the system's from fonts-ipafont-gothic.
    static std::string DefaultFontPath();
    /// $RIFTROOMS_LATIN_FONT, else the package's fonts/DejaVuSans.ttf beside the content
    /// folder, else DejaVu Sans from fonts-dejavu-core.
    static std::string DefaultLatinFontPath();
    /// Adds the characters of every string (keys too) of every .json file under dir, except
    /// the language catalogues (dir/lang): those come by CollectLanguageCodepoints.
    static void CollectContentCodepoints(const std::string& dir, std::vector<uint32_t>& out);
    /// Adds the characters of the texts of the language in use and of Japanese.
    static void CollectLanguageCodepoints(std::vector<uint32_t>& out);

    /// Builds the atlas of the current ImGui context. False with a message naming the file
    /// (and the package that provides it) when the font cannot be read. Without a Latin font
    /// (an empty path) the Japanese font draws Latin too; a Latin font that is missing or
    /// unreadable is said once on stderr and left out the same way.
    bool Load(const std::string& fontPath, const std::vector<uint32_t>& extraCodepoints,
              std::string& error, const std::string& latinFontPath = {});
    /// Adds characters to the atlas at the next RebuildIfNeeded (those it has already are
    /// skipped), e.g. the texts of a language just chosen.
    void Want(const std::vector<uint32_t>& codepoints);
    ImFont* font() const { return font_; }

    /// Notes characters of text missing from the atlas.
    void Request(std::string_view utf8);
    /// Rebuilds the atlas when Request or Want found new characters; true when it did (the
    /// caller then uploads it). Call between ImGui frames.
    bool RebuildIfNeeded();

    /// Puts the built atlas into the font texture (made on first use) and frees the
    /// atlas's CPU pixels and font file. Call after Load and after a rebuild, with the GL
    /// context current.
    void Upload();
    /// Frees the font texture; call while the GL context is current, before it goes.
    void DestroyTexture();
    /// Size of the atlas texture, pixels (0 before the first upload).
    int textureWidth() const { return texWidth_; }
    int textureHeight() const { return texHeight_; }

    float LineWidth(std::string_view utf8Line, float fontSize) const override;
    float LineHeight(float fontSize) const override { return fontSize; }

private:
    bool Build(std::string& error);

    std::string path_;
    std::string latinPath_;         // empty: none
    std::vector<uint32_t> wanted_;  // sorted, unique, <= 0xFFFF
    std::vector<uint8_t> tried_;    // one flag per basic-plane character
    std::vector<uint32_t> pending_;
    ImVector<ImWchar> ranges_;       // must outlive the atlas build
    ImVector<ImWchar> latinRanges_;  // the same, for the Latin font
    ImFont* font_ = nullptr;
    unsigned int texture_ = 0;  // GL name
    int texWidth_ = 0, texHeight_ = 0;
};

}  // namespace render
