// The lobby's seed screens as the lobby scene builds them: the keypad's keys and keyboard,
// the codes it takes and refuses, the daily seed, the clock it holds and the keys it keeps
// from the pause screen and the skill buttons; the run-history screen's pages, its seed
// buttons and its rewatch; and a run from a chosen code going into the history.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "game/frame/RunHistory.h"
#include "game/lobby/RunHistoryRow.h"
#include "game/lobby/RunHistoryScreen.h"
#include "game/lobby/RunSeed.h"
#include "game/lobby/SeedCode.h"
#include "game/lobby/SeedKeypad.h"
#include "game/ui/PauseMenu.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/files/Files.h"
#include "platform/input/InputSystem.h"
#include "platform/text/Lang.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using game::RunSeed;
using platform::Key;

namespace {

struct LobbyScreens {
    LobbyScreens() : dir(testing_support::UniqueTempDir("seed_screens")) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::Files::SetPersistentDataPath(dir.string());
        game::RunHistory::Forget();
        RunSeed::Reset();
        platform::Assets::EnsureDefaultContent();
        platform::Lang::SetCurrent("en");
        t.world.LoadScene(0);
        t.Frames(2);
        keypad = Find<game::SeedKeypad>("RunScreens");
        history = Find<game::RunHistoryScreen>("RunScreens");
    }
    ~LobbyScreens() {
        platform::Time::SetTimeScale(1);
        platform::Lang::SetCurrent(platform::Lang::kDefault);
        platform::WallClock::ClearFixed();
        game::RunHistoryScreen::SetRewatch(nullptr);
        RunSeed::Reset();
        platform::Files::SetPersistentDataPath("");
        game::RunHistory::Forget();
        std::filesystem::remove_all(dir);
    }
    platform::GameObject* Object(std::string_view path) {
        const size_t slash = path.find('/');
        for (platform::GameObject* o : t.world.objects()) {
            if (o->transform().parent() || o->name() != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return o;
            if (platform::Node* n = o->transform().Find(path.substr(slash + 1)))
                return &n->gameObject();
        }
        return nullptr;
    }
    template <class T>
    T* Find(std::string_view path) {
        platform::GameObject* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Click(std::string_view path) {
        auto* b = Find<platform::Button>(path);
        ASSERT_NE(b, nullptr) << path;
        b->Click();
        t.Frames(1);
    }
    void Key(platform::Key k) {
        auto& in = t.world.System<platform::InputSystem>();
        in.InjectKey(k, true);
        t.Frames(1);
        in.InjectKey(k, false);
        t.Frames(1);
    }
    bool Shown(std::string_view path) {
        platform::GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(std::string_view path) {
        auto* x = Find<platform::Text>(path);
        return x ? x->text : "<none>";
    }

    std::filesystem::path dir;
    testing_support::TestWorld t;
    game::SeedKeypad* keypad = nullptr;
    game::RunHistoryScreen* history = nullptr;
};

}  // namespace

TEST(SeedKeypad, TheKeysTypeACodeThatTheNextRunStartsFrom) {
    LobbyScreens l;
    ASSERT_NE(l.keypad, nullptr);
    EXPECT_TRUE(l.Shown("RunScreens/LobbyButtons"));
    l.Click("RunScreens/LobbyButtons/SeedButton");
    ASSERT_EQ(game::SeedKeypad::Showing(), l.keypad);
    EXPECT_TRUE(l.Shown("RunScreens/SeedPanel"));
    EXPECT_FALSE(l.Shown("RunScreens/LobbyButtons"));
    EXPECT_EQ(platform::Time::timeScale(), 0);  // nothing walks off while the player types
    // Every symbol has its key, and each key types its own symbol.
    for (char c : game::SeedCode::kAlphabet) {
        l.Click("RunScreens/SeedPanel/Box/Keys/Key" + std::string(1, c));
        EXPECT_EQ(l.keypad->entry().back(), c);
        l.Click("RunScreens/SeedPanel/Box/Keys/Delete");
    }
    EXPECT_EQ(l.keypad->entry(), "");
    for (char c : std::string_view("282HYKN"))
        l.Click("RunScreens/SeedPanel/Box/Keys/Key" + std::string(1, c));
    EXPECT_EQ(l.TextOf("RunScreens/SeedPanel/Box/Entry/Text"), "282H-YKN.");
    l.Click("RunScreens/SeedPanel/Box/Confirm");  // one short
    EXPECT_NE(l.TextOf("RunScreens/SeedPanel/Box/Message").find("1 more"), std::string::npos)
        << l.TextOf("RunScreens/SeedPanel/Box/Message");
    EXPECT_FALSE(RunSeed::chosen());
    l.Click("RunScreens/SeedPanel/Box/Keys/Key4");  // a wrong check symbol
    l.Click("RunScreens/SeedPanel/Box/Confirm");
    EXPECT_NE(l.TextOf("RunScreens/SeedPanel/Box/Message").find("not valid"), std::string::npos);
    EXPECT_TRUE(l.Shown("RunScreens/SeedPanel"));
    l.Click("RunScreens/SeedPanel/Box/Keys/Delete");
    l.Click("RunScreens/SeedPanel/Box/Keys/Key3");
    l.Click("RunScreens/SeedPanel/Box/Confirm");
    EXPECT_EQ(game::SeedKeypad::Showing(), nullptr);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    ASSERT_TRUE(RunSeed::chosen());
    EXPECT_EQ(RunSeed::chosenSeed(), 123456789u);
    EXPECT_EQ(RunSeed::chosenOrigin(), RunSeed::Origin::code);
    EXPECT_TRUE(l.Shown("RunScreens/LobbyButtons"));
    EXPECT_EQ(l.TextOf("RunScreens/LobbyButtons/Chosen"), "Next run: seed 282H-YKN3");

    // Opened again it shows the code to change; "No seed" drops it.
    l.Click("RunScreens/LobbyButtons/SeedButton");
    EXPECT_EQ(l.keypad->entry(), "282HYKN3");
    l.Click("RunScreens/SeedPanel/Box/None");
    EXPECT_FALSE(RunSeed::chosen());
    EXPECT_EQ(l.TextOf("RunScreens/LobbyButtons/Chosen"), "");
}

TEST(SeedKeypad, TheKeyboardTypesAndTheGameKeysWait) {
    LobbyScreens l;
    ASSERT_NE(l.keypad, nullptr);
    l.keypad->Open();
    // P is a symbol here, not the pause key; Q and W are not skills.
    for (Key k : {Key::Alpha2, Key::Alpha8, Key::Alpha2, Key::H, Key::Y, Key::K, Key::N, Key::P})
        l.Key(k);
    EXPECT_EQ(l.keypad->entry(), "282HYKNP");
    EXPECT_FALSE(game::PauseMenu::IsPaused());
    l.Key(Key::Backspace);
    l.Key(Key::O);  // a look-alike: refused, with the reason
    EXPECT_EQ(l.keypad->entry(), "282HYKN");
    EXPECT_NE(l.TextOf("RunScreens/SeedPanel/Box/Message").find("\"O\""), std::string::npos);
    l.Key(Key::Alpha3);
    l.Key(Key::Return);
    EXPECT_EQ(game::SeedKeypad::Showing(), nullptr);
    EXPECT_EQ(RunSeed::chosenSeed(), 123456789u);
    // Escape backs out without a change, and does not pause the game as it closes.
    l.keypad->Open();
    l.Key(Key::Backspace);
    l.Key(Key::Escape);
    EXPECT_EQ(game::SeedKeypad::Showing(), nullptr);
    EXPECT_FALSE(game::PauseMenu::IsPaused());
    EXPECT_EQ(RunSeed::chosenSeed(), 123456789u);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    l.Key(Key::Escape);  // with the keypad gone, Escape pauses again
    EXPECT_TRUE(game::PauseMenu::IsPaused());
}

TEST(SeedKeypad, TheDailyButtonChoosesTheSeedOfTheUtcDay) {
    LobbyScreens l;
    platform::WallClock::SetFixed(1798975384);  // 2027-01-03 11:23 UTC
    l.Click("RunScreens/LobbyButtons/DailyButton");
    ASSERT_TRUE(RunSeed::chosen());
    EXPECT_EQ(RunSeed::chosenOrigin(), RunSeed::Origin::daily);
    EXPECT_EQ(RunSeed::chosenSeed(), *game::SeedCode::DailySeed(2027, 1, 3));
    EXPECT_EQ(l.TextOf("RunScreens/LobbyButtons/Chosen"), "Next run: today's daily 7XWW-X9PE");
    platform::WallClock::SetFixed(1798975384 + 13 * 3600);  // past midnight UTC: the next day
    l.Click("RunScreens/LobbyButtons/DailyButton");
    EXPECT_EQ(RunSeed::chosenSeed(), *game::SeedCode::DailySeed(2027, 1, 4));
}

namespace {
std::string gWatched;
bool NoteWatch(const std::string& path) {
    gWatched = path;
    return true;
}
}  // namespace

TEST(RunHistoryScreen, PagesOfRunsNewestFirstWithTheirSeedsAndReplays) {
    LobbyScreens l;
    ASSERT_NE(l.history, nullptr);
    std::vector<game::RunHistoryEntry> list;
    for (int n = 0; n < 7; ++n) {
        game::RunHistoryEntry e;
        e.hero = "RookieNight";
        e.companions = {"OrcHead"};
        e.rooms = n;
        e.result = game::RunHistoryEntry::Result::over;
        e.gameSeconds = 60.5f + static_cast<float>(n);
        e.ended = 1798975384 + n;
        e.seeded = n != 6;
        e.seed = 1000 + static_cast<uint64_t>(n);
        e.replay = n == 6 ? "" : "r" + std::to_string(n);
        ASSERT_TRUE(game::RunHistory::Add(game::RunHistory::DefaultPath(),
                                          game::RunHistory::ReplayFolder(), list, e));
    }
    game::RunHistory::Forget();
    l.Click("RunScreens/LobbyButtons/HistoryButton");
    ASSERT_EQ(game::RunHistoryScreen::Showing(), l.history);
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_FALSE(l.Shown("RunScreens/LobbyButtons"));
    EXPECT_FALSE(l.Shown("RunScreens/HistoryPanel/Box/Empty"));
    EXPECT_EQ(l.TextOf("RunScreens/HistoryPanel/Box/Page"), "1/2");
    EXPECT_FALSE(l.Shown("RunScreens/HistoryPanel/Box/Prev"));
    // The newest run first: no seed of its own, so no seed button; rooms 6/8.
    EXPECT_NE(l.TextOf("RunScreens/HistoryPanel/Box/Rows/Row0/Top").find("rooms 6/8"),
              std::string::npos)
        << l.TextOf("RunScreens/HistoryPanel/Box/Rows/Row0/Top");
    EXPECT_EQ(l.TextOf("RunScreens/HistoryPanel/Box/Rows/Row0/Party"), "RookieNight + OrcHead");
    EXPECT_FALSE(l.Shown("RunScreens/HistoryPanel/Box/Rows/Row0/Seed"));
    EXPECT_TRUE(l.Shown("RunScreens/HistoryPanel/Box/Rows/Row1/Seed"));
    EXPECT_EQ(l.TextOf("RunScreens/HistoryPanel/Box/Rows/Row1/Seed/Code"),
              game::SeedCode::Encode(1005));
    // Without a replay player nothing can be watched.
    EXPECT_FALSE(l.Shown("RunScreens/HistoryPanel/Box/Rows/Row1/Watch"));
    l.Click("RunScreens/HistoryPanel/Box/Rows/Row1");
    EXPECT_EQ(game::RunHistoryScreen::Showing(), l.history);

    l.Click("RunScreens/HistoryPanel/Box/Next");
    EXPECT_EQ(l.TextOf("RunScreens/HistoryPanel/Box/Page"), "2/2");
    EXPECT_TRUE(l.Shown("RunScreens/HistoryPanel/Box/Rows/Row1"));
    EXPECT_FALSE(l.Shown("RunScreens/HistoryPanel/Box/Rows/Row2"));
    EXPECT_FALSE(l.Shown("RunScreens/HistoryPanel/Box/Next"));
    // The oldest run's seed button chooses its seed and closes the screen.
    l.Click("RunScreens/HistoryPanel/Box/Rows/Row1/Seed");
    EXPECT_EQ(game::RunHistoryScreen::Showing(), nullptr);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_EQ(RunSeed::chosenSeed(), 1000u);

    // With a player, a tap on a row hands it the replay's path.
    game::RunHistoryScreen::SetRewatch(&NoteWatch);
    l.history->Open();
    EXPECT_TRUE(l.Shown("RunScreens/HistoryPanel/Box/Rows/Row1/Watch"));
    EXPECT_FALSE(l.Shown("RunScreens/HistoryPanel/Box/Rows/Row0/Watch"));  // it has none
    l.Click("RunScreens/HistoryPanel/Box/Rows/Row1");
    EXPECT_EQ(gWatched, (std::filesystem::path(game::RunHistory::ReplayFolder()) / "r5").string());
    EXPECT_EQ(game::RunHistoryScreen::Showing(), nullptr);
}

TEST(RunHistoryScreen, AnEmptyHistorySaysSo) {
    LobbyScreens l;
    ASSERT_NE(l.history, nullptr);
    l.history->Open();
    EXPECT_TRUE(l.Shown("RunScreens/HistoryPanel/Box/Empty"));
    EXPECT_FALSE(l.Shown("RunScreens/HistoryPanel/Box/Rows/Row0"));
    EXPECT_EQ(l.TextOf("RunScreens/HistoryPanel/Box/Page"), "1/1");
    l.Key(Key::Escape);
    EXPECT_EQ(game::RunHistoryScreen::Showing(), nullptr);
    EXPECT_FALSE(game::PauseMenu::IsPaused());
}
