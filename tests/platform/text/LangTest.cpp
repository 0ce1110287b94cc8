#include <gtest/gtest.h>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/Json.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Lang.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/Text.h"

using platform::Assets;
using platform::Json;
using platform::Lang;

namespace {

// Two small catalogues: Japanese has every key, English lacks one and writes the decimal
// mark and the percent its own (made-up) way, so the fallbacks and the per-language
// patterns show.
class LangTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::Get().Clear();
        Assets::Get().LoadData("lang", Json::parse(R"({"name": "日本語", "texts": {
            "a.title": "題", "a.only": "日本語だけ", "a.swap": "{0}の{1}",
            "format.decimal": ".", "format.percent": "{0}%"}})"),
                               "lang/ja.json");
        Assets::Get().LoadData("lang", Json::parse(R"({"name": "English", "texts": {
            "a.title": "Title", "a.swap": "{1} of {0}",
            "format.decimal": ",", "format.percent": "{0} %"}})"),
                               "lang/en.json");
    }
    void TearDown() override {
        Lang::SetCurrent("ja");
        Assets::Get().Clear();
    }
};

}  // namespace

TEST_F(LangTest, LooksUpTheCurrentLanguageFallsBackToJapaneseThenTheKey) {
    EXPECT_EQ(Lang::current(), "ja");
    EXPECT_EQ(Lang::Text("a.title"), "題");
    EXPECT_EQ(Lang::Available(), (std::vector<std::string>{"ja", "en"}));
    EXPECT_EQ(Lang::Catalog("en")->displayName, "English");

    const unsigned before = Lang::revision();
    ASSERT_TRUE(Lang::SetCurrent("en"));
    EXPECT_EQ(Lang::revision(), before + 1);
    EXPECT_TRUE(Lang::SetCurrent("en"));
    EXPECT_EQ(Lang::revision(), before + 1) << "the same language again changes nothing";
    EXPECT_EQ(Lang::Text("a.title"), "Title");
    EXPECT_EQ(Lang::Text("a.only"), "日本語だけ");
    EXPECT_EQ(Lang::Text("no.such.key"), "no.such.key");
    EXPECT_TRUE(Lang::Has("a.only"));
    EXPECT_FALSE(Lang::Has("no.such.key"));

    EXPECT_FALSE(Lang::SetCurrent("fr"));
    EXPECT_EQ(Lang::current(), "en");
}

TEST_F(LangTest, PlaceholdersFollowTheLanguagesWordOrder) {
    std::string out = "old text";
    Lang::Format(out, "a.swap", {"剣", "力"});
    EXPECT_EQ(out, "剣の力");
    Lang::SetCurrent("en");
    Lang::Format(out, "a.swap", {"sword", "power"});
    EXPECT_EQ(out, "power of sword");

    // A text is never a C format string, and what is no placeholder is written as it is.
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"%s%n{0}", "%s%nA"}, {"{{0}}", "{0}}"}, {"{2}{x}{", "{2}{x}{"},
        {"{0}{1}{0}", "ABA"}, {"", ""},          {"{00}", "A"},
    };
    for (const Case& c : cases) {
        Lang::FormatText(out, c.pattern, {"A", "B"});
        EXPECT_EQ(out, c.expected) << c.pattern;
    }
}

TEST_F(LangTest, NumbersTakeTheLanguagesDecimalMarkAndPercent) {
    using platform::NumberText;
    auto all = [] {
        platform::TextBuf b;
        NumberText::Int(b, -12);
        b.push_back(' ');
        NumberText::Fixed(b, 1.25, 2);
        b.push_back(' ');
        NumberText::Fixed(b, 4.04999, 1);
        b.push_back(' ');
        NumberText::Shortest(b, 2.5f);
        b.push_back(' ');
        NumberText::Shortest(b, 20.0f);
        b.push_back(' ');
        NumberText::Percent(b, 30);
        return std::string(b.view());
    };
    EXPECT_EQ(all(), "-12 1.25 4.0 2.5 20 30%");
    Lang::SetCurrent("en");
    EXPECT_EQ(all(), "-12 1,25 4,0 2,5 20 30 %");
}

TEST(TextBuf, KeepsWholeCharactersWhenFull) {
    platform::TextBuf b;
    for (size_t i = 0; i + 1 < platform::TextBuf::kCapacity; ++i) b.push_back('x');
    b.append("あ");  // three bytes, one left: the character is dropped whole
    EXPECT_EQ(b.size(), platform::TextBuf::kCapacity - 1);
    b.append("zz");
    EXPECT_EQ(b.size(), platform::TextBuf::kCapacity);
    EXPECT_EQ(b.view().back(), 'z');
}

TEST_F(LangTest, KeyedTextsFollowTheLanguageAndCodeWrittenTextsStay) {
    platform::World w;
    platform::GameObject* o = w.CreateObject("Label");
    auto* keyed = o->AddComponent<platform::Text>();
    keyed->SetKey("a.title");
    auto* plain = o->AddComponent<platform::Text>();
    plain->text = "12";
    EXPECT_EQ(keyed->text, "題");
    Lang::SetCurrent("en");
    EXPECT_EQ(keyed->text, "Title");
    EXPECT_EQ(plain->text, "12");

    // A clone made after the change reads its key in the new language.
    platform::GameObject* copy = w.Instantiate(*o);
    EXPECT_EQ(copy->GetComponent<platform::Text>()->text, "Title");
}

TEST_F(LangTest, MatchesSystemLocalesByTheirLanguage) {
    const std::vector<std::string> have{"ja", "en"};
    struct Case {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"en_US", "en"}, {"en-GB", "en"}, {"EN", "en"},  {"ja_JP.UTF-8", "ja"},
        {"C", ""},       {"C.UTF-8", ""}, {"de_DE", ""}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Lang::Match(c.locale, have), c.expected) << c.locale;
}

TEST_F(LangTest, BadCataloguesAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"([])", ""},
        {R"({"texts": {}})", "name"},
        {R"({"name": "x"})", "texts"},
        {R"({"name": "x", "texts": {"ok": 3}})", "texts.ok"},
        {R"({"name": "x", "texts": {"bad key": "t"}})", "texts.bad key"},
        {R"({"name": "x", "texts": {}, "extra": 1})", "extra"},
    };
    for (const Case& c : cases) {
        try {
            Assets::Get().LoadData("lang", Json::parse(c.json), "lang/xx.json");
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.file(), "lang/xx.json");
            EXPECT_EQ(e.field(), c.field) << c.json;
        }
    }
}
