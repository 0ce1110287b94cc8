#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <filesystem>
#include <fstream>

#include "render/FontAtlas.h"
#include "support/TempDir.h"

namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(render::FontAtlas::DefaultFontPath()))
            GTEST_SKIP() << "font not installed";
        ImGui::CreateContext();
    }
    void TearDown() override {
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    }
};

}  // namespace

TEST_F(FontAtlasTest, ContentStringsAndLatinAreInTheAtlasAndNothingElse) {
    auto dir = testing_support::UniqueTempDir("font_atlas_content");
    std::filesystem::create_directories(dir / "sub");
    std::ofstream(dir / "sub" / "a.json") << R"({"name": "鑓", "list": ["龠"]})";
    std::ofstream(dir / "broken.json") << "{ not json";
    // Far deeper than the walk over the strings could recurse: it adds nothing.
    std::ofstream(dir / "deep.json")
        << std::string(100000, '[') + "\"鑿\"" + std::string(100000, ']');
    std::vector<uint32_t> cps;
    render::FontAtlas::CollectContentCodepoints(dir.string(), cps);
    EXPECT_NE(std::find(cps.begin(), cps.end(), 0x9453u), cps.end());  // 鑓
    EXPECT_NE(std::find(cps.begin(), cps.end(), 0x9FA0u), cps.end());  // 龠
    EXPECT_EQ(std::find(cps.begin(), cps.end(), 0x947Fu), cps.end());  // 鑿, too deep

    render::FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(render::FontAtlas::DefaultFontPath(), cps, error)) << error;
    for (ImWchar c : {ImWchar(u'A'), ImWchar(u'~'), ImWchar(0x9453), ImWchar(0x9FA0)})
        EXPECT_NE(atlas.font()->FindGlyphNoFallback(c), nullptr) << c;
    // The rest of the Japanese range waits until a text asks for it.
    for (ImWchar c : {ImWchar(u'リ'), ImWchar(u'冒')})
        EXPECT_EQ(atlas.font()->FindGlyphNoFallback(c), nullptr) << c;
    // Measurement grows with the text and scales with the size.
    EXPECT_GT(atlas.LineWidth("ABCD", 20), atlas.LineWidth("AB", 20));
    EXPECT_NEAR(atlas.LineWidth("AB", 40), 2 * atlas.LineWidth("AB", 20), 0.5f);
}

TEST_F(FontAtlasTest, TextMetAtRunTimeIsAddedByOneRebuild) {
    render::FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(render::FontAtlas::DefaultFontPath(), {}, error)) << error;
    const ImWchar rare = 0x03A9;  // Ω: in the font, not in the Latin or Japanese ranges
    ASSERT_EQ(atlas.font()->FindGlyphNoFallback(rare), nullptr);
    EXPECT_FALSE(atlas.RebuildIfNeeded());
    atlas.Request("Ωです");
    EXPECT_TRUE(atlas.RebuildIfNeeded());
    EXPECT_NE(atlas.font()->FindGlyphNoFallback(rare), nullptr);
    atlas.Request("Ω");  // known now: no second rebuild
    EXPECT_FALSE(atlas.RebuildIfNeeded());
}

TEST_F(FontAtlasTest, MissingFontIsAClearError) {
    render::FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load("/nonexistent/font.ttf", {}, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_NE(error.find("fonts-ipafont-gothic"), std::string::npos);
}

TEST_F(FontAtlasTest, LatinComesFromTheLatinFontAndJapaneseKeepsItsSize) {
    if (!std::filesystem::exists(render::FontAtlas::DefaultLatinFontPath()))
        GTEST_SKIP() << "Latin font not installed";
    const std::vector<uint32_t> cps = {0x6226, 0x95D8, 0xE9};  // 戦 闘 é
    std::string error;
    render::FontAtlas japaneseOnly;
    ASSERT_TRUE(japaneseOnly.Load(render::FontAtlas::DefaultFontPath(), cps, error)) << error;
    const float jaLatin = japaneseOnly.LineWidth("Settings", 28);
    const float jaKanji = japaneseOnly.LineWidth("戦闘", 28);

    render::FontAtlas merged;
    ASSERT_TRUE(merged.Load(render::FontAtlas::DefaultFontPath(), cps, error,
                            render::FontAtlas::DefaultLatinFontPath()))
        << error;
    EXPECT_NE(merged.LineWidth("Settings", 28), jaLatin) << "Latin drawn by another font";
    EXPECT_FLOAT_EQ(merged.LineWidth("戦闘", 28), jaKanji) << "Japanese as before";
    EXPECT_NE(merged.font()->FindGlyphNoFallback(0xE9), nullptr);

    // Characters a language brings later arrive with one rebuild.
    ASSERT_EQ(merged.font()->FindGlyphNoFallback(0x0151), nullptr);  // ő
    merged.Want({0x0151});
    EXPECT_TRUE(merged.RebuildIfNeeded());
    EXPECT_NE(merged.font()->FindGlyphNoFallback(0x0151), nullptr);
    EXPECT_FALSE(merged.RebuildIfNeeded());
}

TEST_F(FontAtlasTest, AMissingLatinFontLeavesTheJapaneseFontToDrawLatin) {
    render::FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(
        atlas.Load(render::FontAtlas::DefaultFontPath(), {}, error, "/nonexistent/latin.ttf"))
        << error;
    EXPECT_NE(atlas.font()->FindGlyphNoFallback(u'A'), nullptr);
}
