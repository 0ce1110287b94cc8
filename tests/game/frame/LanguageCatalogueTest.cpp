// The game's texts live in the language catalogues (content/lang): every key is in every
// catalogue, the keys content and code name exist, and no text the player reads is left as
// a literal in the game's code or in its content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/adventure/RunRecord.h"
#include "game/frame/GameEnums.h"
#include "game/frame/NameKeys.h"
#include "game/runes/RuneName.h"
#include "game/runes/RuneText.h"
#include "platform/content/Assets.h"
#include "platform/content/Json.h"
#include "platform/content/JsonText.h"
#include "platform/text/Lang.h"

namespace fs = std::filesystem;
using platform::Lang;

namespace {

const fs::path kContent = RIFTROOMS_CONTENT_DIR;
const fs::path kSource = kContent.parent_path() / "src";

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Code points of a UTF-8 text (bad bytes read as themselves).
std::vector<uint32_t> CodePoints(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80         ? 1
                      : (c >> 5) == 6  ? 2
                      : (c >> 4) == 14 ? 3
                      : (c >> 3) == 30 ? 4
                                       : 1;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

bool IsJapanese(uint32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Words a player reads: any Japanese character, or two Latin letters in a row. A single
// letter (a key cap such as "Q") or a number with signs is not a word.
bool HasWords(std::string_view s) {
    int run = 0;
    for (uint32_t c : CodePoints(s)) {
        if (IsJapanese(c)) return true;
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x250);
        run = letter ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// "{0}", "{1}", ... a text uses.
std::set<std::string> Placeholders(const std::string& s) {
    std::set<std::string> out;
    static const std::regex re(R"(\{[0-9]+\})");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

struct TextUse {
    std::string where;  // file and object path
    std::string text;   // "text" as written, or empty
    std::string key;    // "key", or empty
};

// Every Text component of a content tree.
void CollectTexts(const platform::Json& j, const std::string& where, std::vector<TextUse>& out) {
    if (j.is_object()) {
        std::string here = where;
        if (auto n = j.find("name"); n != j.end() && n->is_string())
            here += "/" + n->get<std::string>();
        if (auto t = j.find("type"); t != j.end() && *t == "Text") {
            TextUse u{here, "", ""};
            if (auto x = j.find("text"); x != j.end() && x->is_string())
                u.text = x->get<std::string>();
            if (auto k = j.find("key"); k != j.end() && k->is_string())
                u.key = k->get<std::string>();
            out.push_back(u);
        }
        for (auto it = j.begin(); it != j.end(); ++it) CollectTexts(it.value(), here, out);
    } else if (j.is_array()) {
        for (auto& e : j) CollectTexts(e, where, out);
    }
}

// The game's content trees: its templates and the two scenes the player plays in (the
// tools' scenes, the arena and the test stages, are for developers).
std::vector<TextUse> ContentTexts() {
    std::vector<TextUse> out;
    std::vector<fs::path> files = {kContent / "scenes/scene0.json",
                                   kContent / "scenes/scene1.json"};
    for (auto& e : fs::recursive_directory_iterator(kContent / "templates"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    for (const fs::path& f : files)
        CollectTexts(platform::JsonText::Parse(Read(f)), fs::relative(f, kContent).string(), out);
    return out;
}

struct Literal {
    std::string file;
    int line;
    std::string text;    // the literal's bytes between the quotes
    std::string before;  // the code on its line before it
};

// The string literals of a C++ file, comments skipped (raw strings are not used for texts
// in the game's code and are skipped whole).
std::vector<Literal> Literals(const fs::path& file) {
    const std::string s = Read(file);
    std::vector<Literal> out;
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            --i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            for (size_t k = i; k < end && k < s.size(); ++k)
                if (s[k] == '\n') ++line, lineStart = k + 1;
            i = end == std::string::npos ? s.size() : end + 1;
        } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"') {
            size_t open = s.find('(', i);
            std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            size_t end = s.find(close, open);
            for (size_t k = i; k < end && k < s.size(); ++k)
                if (s[k] == '\n') ++line, lineStart = k + 1;
            i = end == std::string::npos ? s.size() : end + close.size() - 1;
        } else if (c == '\'') {
            i += s[i + 1] == '\\' ? 3 : 2;
        } else if (c == '"') {
            size_t k = i + 1;
            std::string text;
            while (k < s.size() && s[k] != '"') {
                if (s[k] == '\\') text += s[k++];
                text += s[k++];
            }
            out.push_back({fs::relative(file, kSource).string(), line, text,
                           s.substr(lineStart, i - lineStart)});
            i = k;
        }
    }
    return out;
}

std::vector<Literal> GameLiterals() {
    std::vector<Literal> out;
    for (auto& e : fs::recursive_directory_iterator(kSource / "game")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        auto l = Literals(e.path());
        out.insert(out.end(), l.begin(), l.end());
    }
    return out;
}

class LanguageCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Assets::EnsureDefaultContent();
        ja = Lang::Catalog("ja");
        en = Lang::Catalog("en");
        ASSERT_NE(ja, nullptr);
        ASSERT_NE(en, nullptr);
    }
    const platform::LangCatalog* ja = nullptr;
    const platform::LangCatalog* en = nullptr;
};

}  // namespace

TEST_F(LanguageCatalogue, EveryCatalogueHasEveryKeyWithTheSamePlaceholders) {
    for (const platform::LangCatalog* cat : platform::Assets::Get().All<platform::LangCatalog>()) {
        for (auto& [key, text] : ja->texts) {
            const std::string* t = cat->Find(key);
            if (!t) {
                ADD_FAILURE() << "content/lang/" << cat->name << ".json lacks \"" << key << "\"";
                continue;
            }
            EXPECT_FALSE(t->empty()) << cat->name << ": " << key;
            EXPECT_EQ(Placeholders(*t), Placeholders(text)) << cat->name << ": " << key;
        }
        for (auto& [key, text] : cat->texts)
            EXPECT_NE(ja->Find(key), nullptr)
                << "content/lang/" << cat->name << ".json has \"" << key << "\", Japanese does not";
    }
}

TEST_F(LanguageCatalogue, KeysContentAndCodeNameAreInTheCatalogue) {
    for (const TextUse& u : ContentTexts())
        if (!u.key.empty()) {
            EXPECT_NE(ja->Find(u.key), nullptr) << u.where << ": " << u.key;
        }

    for (int k = 1; k <= game::kRuneKinds; ++k)
        for (const char* part : {"name", "stat", "desc"}) {
            const std::string key = game::RuneKey(static_cast<game::RuneName>(k), part);
            EXPECT_NE(ja->Find(key), nullptr) << key;
        }
    // Rune names in Japanese are the kinds' own names, as the save files spell them.
    for (int k = 1; k <= game::kRuneKinds; ++k) {
        const auto name = static_cast<game::RuneName>(k);
        EXPECT_EQ(*ja->Find(game::RuneKey(name, "name")), game::NameOf(name));
    }

    // Every unit kind and every skill has a name to show (the end screen's summary names
    // companions and what felled the hero; the skill buttons name their skills).
    for (int k = 0; k < game::kUnitKinds; ++k) {
        const std::string key = game::UnitNameKey(static_cast<game::UnitName>(k));
        EXPECT_FALSE(key.empty()) << "unit kind " << k;
        EXPECT_NE(ja->Find(key), nullptr) << key;
    }
    EXPECT_TRUE(game::UnitNameKey(static_cast<game::UnitName>(game::kUnitKinds)).empty());
    EXPECT_TRUE(game::SkillNameKey(game::SkillName::no).empty());
    for (int k = 1; k <= static_cast<int>(game::SkillName::仲間召喚); ++k) {
        const auto skill = static_cast<game::SkillName>(k);
        const std::string key = game::SkillNameKey(skill);
        EXPECT_FALSE(key.empty()) << "skill " << k;
        if (key.empty()) continue;
        // In Japanese a skill is called by its own name, as the game has always spelt it.
        ASSERT_NE(ja->Find(key), nullptr) << key;
        EXPECT_EQ(*ja->Find(key), game::NameOf(skill)) << key;
    }

    // A literal in the game's code that looks like one of the catalogue's keys must be one.
    std::set<std::string> prefixes;
    for (auto& [key, text] : ja->texts) prefixes.insert(key.substr(0, key.find('.') + 1));
    static const std::regex keyLike(R"([a-z][A-Za-z]*(\.[A-Za-z0-9_]+)+)");
    int seen = 0;
    for (const Literal& l : GameLiterals()) {
        if (!std::regex_match(l.text, keyLike) || l.text.ends_with(".json")) continue;
        if (!prefixes.count(l.text.substr(0, l.text.find('.') + 1))) continue;
        ++seen;
        EXPECT_NE(ja->Find(l.text), nullptr) << l.file << ":" << l.line << ": \"" << l.text << "\"";
    }
    EXPECT_GT(seen, 10) << "the scan of the game's code found its keys";
}

TEST_F(LanguageCatalogue, NoTextThePlayerReadsIsLeftInContentOrCode) {
    int texts = 0;
    for (const TextUse& u : ContentTexts()) {
        ++texts;
        EXPECT_FALSE(HasWords(u.text))
            << u.where << ": \"" << u.text << "\" belongs in content/lang under a key";
    }
    EXPECT_GT(texts, 50);

    // Japanese in a string literal is a text for the player; so is a word written straight
    // into a label.
    static const std::regex intoLabel(R"(\btext\s*(=|\.assign\(|\.append\(|\+=)\s*$)");
    for (const Literal& l : GameLiterals()) {
        bool japanese = false;
        for (uint32_t c : CodePoints(l.text)) japanese = japanese || IsJapanese(c);
        EXPECT_FALSE(japanese) << l.file << ":" << l.line << ": \"" << l.text << "\"";
        if (HasWords(l.text) && std::regex_search(l.before, intoLabel))
            ADD_FAILURE() << l.file << ":" << l.line << ": \"" << l.text
                          << "\" is written into a label; give it a catalogue key";
    }
}

TEST(LanguageLiteralScan, FindsWhatItLooksFor) {
    // The scan itself: words, key caps and numbers.
    EXPECT_TRUE(HasWords("ゲーム"));
    EXPECT_TRUE(HasWords("Miss"));
    EXPECT_TRUE(HasWords("60 FPS"));
    EXPECT_FALSE(HasWords("Q"));
    EXPECT_FALSE(HasWords("- 12 !"));
    EXPECT_FALSE(HasWords("100%"));
    EXPECT_FALSE(HasWords("−"));
}
