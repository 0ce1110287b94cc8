#include "render/FontAtlas.h"

#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/Assets.h"
#include "platform/content/Json.h"
#include "platform/content/JsonText.h"
#include "platform/text/Lang.h"

namespace render {

namespace {

// Calls f with every printable character of the UTF-8 text that ImGui can draw (U+0020 to
// U+FFFF), up to the first malformed sequence.
template <class F>
void ForEachChar(std::string_view s, F f) {
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        unsigned int c = 0;
        int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        if (c >= 0x20 && c <= 0xFFFF) f(static_cast<uint32_t>(c));
    }
}

void AddUtf8(std::string_view s, std::vector<uint32_t>& out) {
    ForEachChar(s, [&](uint32_t c) { out.push_back(c); });
}

void Walk(const platform::Json& j, std::vector<uint32_t>& out) {
    if (j.is_string()) {
        AddUtf8(j.get_ref<const std::string&>(), out);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            AddUtf8(it.key(), out);
            Walk(it.value(), out);
        }
    } else if (j.is_array()) {
        for (auto& e : j) Walk(e, out);
    }
}

}  // namespace

namespace {
// An app package carries its fonts in fonts/ beside the content folder (there is no system
// font folder to read on a phone); elsewhere the system's font is used.
std::string PackagedOrSystemFont(const char* file, const char* system) {
    std::error_code ec;
    const std::filesystem::path packaged =
        std::filesystem::path(platform::Assets::DefaultContentDir()).parent_path() / "fonts" / file;
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged.string();
    return system;
}
}  // namespace

std::string FontAtlas::DefaultFontPath() {
    if (const char* e = std::getenv("RIFTROOMS_FONT"); e && *e) return e;
    return PackagedOrSystemFont("ipag.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
}

std::string FontAtlas::DefaultLatinFontPath() {
    if (const char* e = std::getenv("RIFTROOMS_LATIN_FONT"); e && *e) return e;
    return PackagedOrSystemFont("DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

void FontAtlas::CollectLanguageCodepoints(std::vector<uint32_t>& out) {
    for (std::string_view code :
         {std::string_view(platform::Lang::current()), platform::Lang::kDefault})
        if (const platform::LangCatalog* c = platform::Lang::Catalog(code)) {
            AddUtf8(c->displayName, out);
            for (auto& [key, text] : c->texts) AddUtf8(text, out);
        }
    // The settings row names every language in its own script.
    for (const std::string& code : platform::Lang::Available())
        if (const platform::LangCatalog* c = platform::Lang::Catalog(code))
            AddUtf8(c->displayName, out);
}

void FontAtlas::CollectContentCodepoints(const std::string& dir, std::vector<uint32_t>& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it.depth() == 0 && it->is_directory() && it->path().filename() == "lang") {
            it.disable_recursion_pending();  // one language at a time, see
                                             // CollectLanguageCodepoints
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Content errors are reported by the asset store; here a bad file (too deep for the
        // walk below included) only adds nothing.
        try {
            Walk(platform::JsonText::Parse(text.str()), out);
        } catch (const platform::JsonTextError&) {}
    }
}

bool FontAtlas::Load(const std::string& fontPath, const std::vector<uint32_t>& extra,
                     std::string& error, const std::string& latinFontPath) {
    path_ = fontPath;
    latinPath_.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontPath, ec)) {
        error = "the UI font " + fontPath +
                " is missing (install the Debian package fonts-ipafont-gothic, or point "
                "RIFTROOMS_FONT at a TrueType/OpenType font with Japanese glyphs)";
        return false;
    }
    if (!latinFontPath.empty()) {
        if (std::filesystem::is_regular_file(latinFontPath, ec))
            latinPath_ = latinFontPath;
        else
            std::fprintf(stderr,
                         "riftrooms: the Latin UI font %s is missing (install the Debian package "
                         "fonts-dejavu-core); Latin text uses the Japanese font\n",
                         latinFontPath.c_str());
    }
    wanted_ = extra;
    tried_.assign(0x10000, 0);
    for (uint32_t c : wanted_)
        if (c <= 0xFFFF) tried_[c] = 1;
    return Build(error);
}

bool FontAtlas::Build(std::string& error) {
    std::sort(wanted_.begin(), wanted_.end());
    wanted_.erase(std::unique(wanted_.begin(), wanted_.end()), wanted_.end());
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    // Only what is shown: ImGui's whole Japanese range (kana and 2,999 kanji) would take a
    // 2048 x 2048 atlas for a game that uses a few hundred characters.
    const bool latin = !latinPath_.empty();
    ImFontGlyphRangesBuilder main, extra;
    auto add = [&](uint32_t c) {
        (latin && c <= kLatinLast ? extra : main).AddChar(static_cast<ImWchar>(c));
    };
    for (const ImWchar* r = atlas->GetGlyphRangesDefault(); r[0]; r += 2)
        for (uint32_t c = r[0]; c <= r[1]; ++c) add(c);
    for (uint32_t c : wanted_) add(c);
    // The first font added is the one the atlas measures and scales by: the Japanese one,
    // so Japanese texts keep their size; the Latin font is merged into it.
    main.AddChar(0x30FB);  // never an empty range list, whatever the texts are
    ranges_.clear();
    main.BuildRanges(&ranges_);
    latinRanges_.clear();
    extra.BuildRanges(&latinRanges_);
    ImFontConfig cfg;
    cfg.OversampleH = 1;  // thousands of glyphs: keep the atlas small
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    // Without the Latin font (it may be the one that cannot be read), said once.
    auto withoutLatin = [&] {
        std::fprintf(stderr,
                     "riftrooms: the Latin UI font %s could not be read; Latin text uses the "
                     "Japanese font\n",
                     latinPath_.c_str());
        latinPath_.clear();
        return Build(error);
    };
    font_ = atlas->AddFontFromFileTTF(path_.c_str(), kBakeSize, &cfg, ranges_.Data);
    if (font_ && latin) {
        ImFontConfig l = cfg;
        l.MergeMode = true;
        if (!atlas->AddFontFromFileTTF(latinPath_.c_str(), kBakeSize * kLatinScale, &l,
                                       latinRanges_.Data))
            return withoutLatin();
    }
    if (!font_ || !atlas->Build()) {
        if (latin) return withoutLatin();
        error = "the UI font " + path_ + " could not be read as a TrueType/OpenType font";
        font_ = nullptr;
        return false;
    }
    return true;
}

void FontAtlas::Upload() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas->GetTexDataAsAlpha8(&pixels, &w, &h);
    if (!pixels) return;
    GLint last = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &last);
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The UI shader multiplies the vertex colour by the texture: read the one channel as
    // white with that coverage.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(last));
    atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)));
    // Glyph positions stay; the pixels live on the GPU now, and the font file (about 6 MB,
    // kept by the atlas for rebuilds) goes too: a rebuild reads it again.
    atlas->ClearTexData();
    atlas->ClearInputData();
    texWidth_ = w;
    texHeight_ = h;
}

void FontAtlas::DestroyTexture() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
}

void FontAtlas::Request(std::string_view utf8) {
    if (!font_ || tried_.empty()) return;
    ForEachChar(utf8, [&](uint32_t c) {
        if (tried_[c]) return;
        tried_[c] = 1;  // once: a character the font lacks is not retried every frame
        if (!font_->FindGlyphNoFallback(static_cast<ImWchar>(c))) pending_.push_back(c);
    });
}

void FontAtlas::Want(const std::vector<uint32_t>& codepoints) {
    if (!font_ || tried_.empty()) return;
    for (uint32_t c : codepoints) {
        if (c < 0x20 || c > 0xFFFF || tried_[c]) continue;
        tried_[c] = 1;
        pending_.push_back(c);
    }
}

bool FontAtlas::RebuildIfNeeded() {
    if (pending_.empty()) return false;
    wanted_.insert(wanted_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    std::string error;
    return Build(error);
}

float FontAtlas::LineWidth(std::string_view line, float fontSize) const {
    if (!font_) return 0;
    return font_->CalcTextSizeA(fontSize, 1e9f, 0.0f, line.data(), line.data() + line.size()).x;
}

}  // namespace render
