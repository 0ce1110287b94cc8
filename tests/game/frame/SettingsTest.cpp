// The settings file: defaults on first start, round trip, values brought into range, a bad
// file kept aside, and what Apply hands to the platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Assets.h"
#include "platform/core/Application.h"
#include "platform/files/Files.h"
#include "platform/ui/Canvas.h"
#include "support/TempDir.h"

using game::GameSettings;
using game::Settings;

namespace {
// A fresh folder per test, removed afterwards.
struct Folder {
    // Clearing first removes anything already at that path. The destructor cleans up even when a
    // failed ASSERT leaves the test early.
    Folder() : dir(testing_support::UniqueTempDir("settings")) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    std::string path() const { return dir.string(); }
    std::filesystem::path dir;
};

std::string Read(const std::string& path) {
    std::string s;
    platform::Files::ReadAllText(path, s);
    return s;
}
// A failed ASSERT in here leaves only this helper; the calling test goes on with the failure
// recorded.
void Write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(platform::Files::WriteAllText(path, text));
}
}  // namespace

TEST(Settings, MissingFileGivesDefaultsAndWritesNothing) {
    Folder dir;
    const std::string path = dir.path() + "/settings.json";
    GameSettings s;
    // The default cap is 60, so 30 shows whether Load really resets what the caller passed in.
    s.frameCap = 30;
    EXPECT_EQ(Settings::Load(path, s), Settings::LoadResult::missing);
    EXPECT_EQ(s, GameSettings{});
    EXPECT_FALSE(platform::Files::FileExists(path));
}

TEST(Settings, SavedSettingsComeBackAndTheFileReadsPlainly) {
    Folder dir;
    const std::string path = dir.path() + "/sub/settings.json";  // the folder is made on save
    GameSettings s;
    s.musicVolume = 0.25f;
    s.effectsVolume = 0;
    s.frameCap = 30;
    s.uiScale = 1.25f;
    s.damageNumbers = false;
    s.cameraShake = false;
    s.autoModesAtStart = false;
    s.howToSeen = true;
    ASSERT_TRUE(Settings::Save(path, s));
    EXPECT_EQ(Read(path),
              "{\n  \"musicVolume\": 0.25,\n  \"effectsVolume\": 0.0,\n  \"frameCap\": 30,\n"
              "  \"uiScale\": 1.25,\n  \"damageNumbers\": false,\n  \"cameraShake\": false,\n"
              "  \"autoModesAtStart\": false,\n  \"howToSeen\": true\n}\n");
    GameSettings back;
    EXPECT_EQ(Settings::Load(path, back), Settings::LoadResult::loaded);
    EXPECT_EQ(back, s);
}

TEST(Settings, ValuesOutsideTheirRangeAreBroughtIntoIt) {
    Folder dir;
    const std::string path = dir.path() + "/settings.json";
    Write(
        path,
        R"({"musicVolume": 3, "effectsVolume": -1, "frameCap": 45, "uiScale": 9, "extra": "kept out"})");
    GameSettings s;
    EXPECT_EQ(Settings::Load(path, s), Settings::LoadResult::loaded);
    EXPECT_FLOAT_EQ(s.musicVolume, 1);
    EXPECT_FLOAT_EQ(s.effectsVolume, 0);
    EXPECT_EQ(s.frameCap, 60);
    EXPECT_FLOAT_EQ(s.uiScale, Settings::kMaxUiScale);
    EXPECT_TRUE(s.damageNumbers);  // missing: the default
    EXPECT_TRUE(s.autoModesAtStart);
    EXPECT_FALSE(s.howToSeen);  // a file from before the how-to screen: show it once
}

TEST(Settings, AFileThatIsNotSettingsIsKeptAsideAndDefaultsUsed) {
    // 2^32 + 30 would wrap to a frame cap of 30; a file nested too deep for any settings
    // file is as unreadable as a torn one.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const char* text : {"{\"musicVolume\": 0.5,", "[1, 2]", "{\"frameCap\": \"sixty\"}", "",
                             "{\"howToSeen\": 1}", "{\"frameCap\": 4294967326}", deep.c_str()}) {
        SCOPED_TRACE(text);
        Folder dir;
        const std::string path = dir.path() + "/settings.json";
        Write(path, text);
        Write(dir.path() + "/settings.corrupt.json", "an older bad file");
        GameSettings s;
        s.frameCap = 30;
        std::string message;
        EXPECT_EQ(Settings::Load(path, s, &message), Settings::LoadResult::keptAside);
        EXPECT_EQ(s, GameSettings{});
        EXPECT_FALSE(platform::Files::FileExists(path));
        EXPECT_EQ(Read(dir.path() + "/settings.corrupt2.json"), text);  // nothing is lost
        EXPECT_EQ(Read(dir.path() + "/settings.corrupt.json"), "an older bad file");
        EXPECT_NE(message.find("settings.corrupt2.json"), std::string::npos) << message;
    }
}

TEST(Settings, ApplyHandsTheLevelsCapAndScaleToThePlatform) {
    GameSettings s;
    s.musicVolume = 0.3f;
    s.effectsVolume = 0.6f;
    s.frameCap = 30;
    s.uiScale = 1.5f;
    Settings::Apply(s);
    EXPECT_FLOAT_EQ(platform::AudioSystem::musicLevel(), 0.3f);
    EXPECT_FLOAT_EQ(platform::AudioSystem::effectsLevel(), 0.6f);
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(platform::Canvas::userScale(), 1.5f);
    // Levels, cap and scale are static platform state that outlives this test, so the defaults go
    // back in for the tests that follow.
    Settings::Apply(GameSettings{});
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
}

// A settings file that is there but cannot be read (its permissions, for now) is still the
// player's: one line, the defaults for this session, and the settings screen's save leaves
// the file as it was.
TEST(Settings, AFileThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    Folder dir;
    platform::Files::SetPersistentDataPath(dir.path());
    const std::string path = Settings::DefaultPath();
    const std::string text = "{\"uiScale\": 1.25, \"frameCap\": 30}";
    Write(path, text);
    platform::Files::InjectReadFault();
    testing::internal::CaptureStderr();
    Settings::LoadCurrent();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("riftrooms: cannot read the settings file " + path), std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Settings::Current(), GameSettings{});
    Settings::Current().damageNumbers = false;
    Settings::SaveCurrent();
    EXPECT_EQ(Read(path), text);
    EXPECT_FALSE(platform::Files::FileExists(dir.path() + "/settings.corrupt.json"));

    // Readable again at the next start: its settings come back and saving works again.
    Settings::LoadCurrent();
    EXPECT_EQ(Settings::Current().frameCap, 30);
    Settings::Current().damageNumbers = false;
    Settings::SaveCurrent();
    EXPECT_NE(Read(path).find("\"damageNumbers\": false"), std::string::npos);
    Settings::Current() = GameSettings{};
    Settings::Apply(Settings::Current());
}

TEST(Settings, TheLanguageIsKeptWhenItHasACatalogueAndTheFirstStartFollowsTheSystem) {
    platform::Assets::EnsureDefaultContent();
    Folder dir;
    const std::string path = dir.path() + "/settings.json";
    GameSettings s;
    EXPECT_EQ(Settings::ToText(s).find("language"), std::string::npos) << "none chosen yet";
    s.language = "en";
    ASSERT_TRUE(Settings::Save(path, s));
    GameSettings back;
    ASSERT_EQ(Settings::Load(path, back), Settings::LoadResult::loaded);
    EXPECT_EQ(back.language, "en");

    Write(path, R"({"language": "xx"})");  // a language this build lacks: not chosen yet
    ASSERT_EQ(Settings::Load(path, back), Settings::LoadResult::loaded);
    EXPECT_EQ(back.language, "");
    Write(path, R"({"language": 3})");
    EXPECT_EQ(Settings::Load(path, back), Settings::LoadResult::keptAside);

    struct Case {
        std::vector<std::string> locales;
        const char* expected;
    } cases[] = {
        {{"en_US"}, "en"},
        {{"de_DE", "en_GB"}, "en"},
        {{"ja_JP", "en_US"}, "ja"},
        {{"C"}, "ja"},
        {{}, "ja"},
        {{"fr"}, "ja"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::LanguageForLocales(c.locales), c.expected) << c.locales.size();
}
