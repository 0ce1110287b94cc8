// The run history: a round trip of the file, the 25 kept and the dropped run's replay going
// with it (and only after the new list is written), a damaged file kept aside once, an
// unreadable one never saved over, and replay names that reach outside the replays folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/frame/RunHistory.h"
#include "game/lobby/SeedCode.h"
#include "platform/files/Files.h"
#include "support/TempDir.h"

using game::RunHistory;
using game::RunHistoryEntry;
namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() : dir(testing_support::UniqueTempDir("history")) {
        fs::remove_all(dir);
        fs::create_directories(dir / "replays");
    }
    ~Folder() { fs::remove_all(dir); }
    std::string file() const { return (dir / "history.json").string(); }
    std::string replays() const { return (dir / "replays").string(); }
    fs::path dir;
};

RunHistoryEntry SampleRun(int n) {
    RunHistoryEntry e;
    e.hero = n % 2 ? "RookieNight" : "DarkMage";
    if (n % 3) e.companions = {"OrcHead"};
    if (n % 3 == 2) e.companions.push_back("ZombieHead");
    e.rooms = n % 9;
    e.result = n % 9 == 8   ? RunHistoryEntry::Result::clear
               : n % 5 == 0 ? RunHistoryEntry::Result::left
                            : RunHistoryEntry::Result::over;
    e.gameSeconds = 100.25f + static_cast<float>(n);
    e.ended = 1798975384 + n * 600;
    e.seeded = n % 4 != 0;
    e.seed = e.seeded ? 123456789ULL + static_cast<uint64_t>(n) : 0;
    e.replay = "run-" + std::to_string(n) + ".replay";
    return e;
}

void Touch(const std::string& path) { ASSERT_TRUE(platform::Files::WriteAllText(path, "x")); }

}  // namespace

TEST(RunHistory, RunsComeBackAsTheyWereWritten) {
    Folder f;
    std::vector<RunHistoryEntry> list;
    for (int n = 1; n <= 6; ++n)
        ASSERT_TRUE(RunHistory::Add(f.file(), f.replays(), list, SampleRun(n)));
    std::vector<RunHistoryEntry> back;
    ASSERT_EQ(RunHistory::Load(f.file(), back), RunHistory::LoadResult::loaded);
    ASSERT_EQ(back.size(), 6u);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(back[static_cast<size_t>(n - 1)], SampleRun(n)) << n;
    // Plain to read: the result in words, the time as a date, the code beside the seed.
    std::string text;
    ASSERT_TRUE(platform::Files::ReadAllText(f.file(), text));
    EXPECT_NE(text.find("\"ended\": \"2027-01-03T11:33:04Z\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"code\": \"" + game::SeedCode::Encode(SampleRun(1).seed) + "\""),
              std::string::npos);
    EXPECT_NE(text.find("\"result\": \"left\""), std::string::npos);
    EXPECT_EQ(RunHistory::Load((f.dir / "none.json").string(), back),
              RunHistory::LoadResult::missing);
    EXPECT_TRUE(back.empty());
}

TEST(RunHistory, TheOldestRunGoesPastTwentyFiveWithItsReplay) {
    Folder f;
    std::vector<RunHistoryEntry> list;
    for (int n = 1; n <= RunHistory::kKept; ++n) {
        Touch(f.replays() + "/" + SampleRun(n).replay);
        ASSERT_TRUE(RunHistory::Add(f.file(), f.replays(), list, SampleRun(n)));
    }
    Touch(f.replays() + "/keep-me");  // no run names it: never ours to remove
    for (int n = RunHistory::kKept + 1; n <= RunHistory::kKept + 3; ++n) {
        Touch(f.replays() + "/" + SampleRun(n).replay);
        ASSERT_TRUE(RunHistory::Add(f.file(), f.replays(), list, SampleRun(n)));
    }
    ASSERT_EQ(list.size(), static_cast<size_t>(RunHistory::kKept));
    EXPECT_EQ(list.front(), SampleRun(4));
    EXPECT_EQ(list.back(), SampleRun(RunHistory::kKept + 3));
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(fs::exists(f.replays() + "/" + SampleRun(n).replay)) << n;
    for (int n = 4; n <= RunHistory::kKept + 3; ++n)
        EXPECT_TRUE(fs::exists(f.replays() + "/" + SampleRun(n).replay)) << n;
    EXPECT_TRUE(fs::exists(f.replays() + "/keep-me"));
    std::vector<RunHistoryEntry> back;
    ASSERT_EQ(RunHistory::Load(f.file(), back), RunHistory::LoadResult::loaded);
    EXPECT_EQ(back, list);
}

TEST(RunHistory, AFailedWriteKeepsTheListAndTheReplays) {
    Folder f;
    std::vector<RunHistoryEntry> list;
    for (int n = 1; n <= RunHistory::kKept; ++n) {
        Touch(f.replays() + "/" + SampleRun(n).replay);
        ASSERT_TRUE(RunHistory::Add(f.file(), f.replays(), list, SampleRun(n)));
    }
    const std::vector<RunHistoryEntry> before = list;
    std::string textBefore;
    ASSERT_TRUE(platform::Files::ReadAllText(f.file(), textBefore));
    // A crash in the middle of the write: the old file stands, the oldest replay too.
    platform::Files::InjectWriteFault(platform::Files::WriteStep::rename, true);
    EXPECT_FALSE(RunHistory::Add(f.file(), f.replays(), list, SampleRun(99)));
    EXPECT_EQ(list, before);
    std::string textAfter;
    ASSERT_TRUE(platform::Files::ReadAllText(f.file(), textAfter));
    EXPECT_EQ(textAfter, textBefore);
    EXPECT_TRUE(fs::exists(f.replays() + "/" + SampleRun(1).replay));
}

TEST(RunHistory, ADamagedFileIsKeptAsideAndANewListStarts) {
    const char* kDamaged[] = {
        "{\"version\": 1, \"runs\": [",  // torn
        "[]",
        "{\"version\": 2, \"runs\": []}",
        "{\"runs\": []}",
        "{\"version\": 1, \"runs\": [{\"hero\": 3}]}",
        "{\"version\": 1, \"runs\": [{\"hero\": \"RookieNight\", \"rooms\": 2, \"result\": "
        "\"won\", "
        "\"gameSeconds\": 1, \"ended\": \"2027-01-03T11:33:04Z\"}]}",
        "{\"version\": 1, \"runs\": [{\"hero\": \"RookieNight\", \"rooms\": 2, \"result\": "
        "\"over\", "
        "\"gameSeconds\": 1, \"ended\": \"yesterday\"}]}",
        "{\"version\": 1, \"runs\": [{\"hero\": \"RookieNight\", \"rooms\": -2, \"result\": "
        "\"over\", \"gameSeconds\": 1, \"ended\": \"2027-01-03T11:33:04Z\"}]}",
        // A replay name must not reach out of the replays folder.
        "{\"version\": 1, \"runs\": [{\"hero\": \"RookieNight\", \"rooms\": 2, \"result\": "
        "\"over\", \"gameSeconds\": 1, \"ended\": \"2027-01-03T11:33:04Z\", \"replay\": "
        "\"../settings.json\"}]}",
        "{\"version\": 1, \"runs\": [{\"hero\": \"RookieNight\", \"rooms\": 2, \"result\": "
        "\"over\", \"gameSeconds\": 1, \"ended\": \"2027-01-03T11:33:04Z\", \"seed\": -4}]}",
    };
    for (const char* text : kDamaged) {
        Folder f;
        ASSERT_TRUE(platform::Files::WriteAllText(f.file(), text));
        std::vector<RunHistoryEntry> list{SampleRun(1)};
        std::string message;
        EXPECT_EQ(RunHistory::Load(f.file(), list, &message), RunHistory::LoadResult::keptAside)
            << text;
        EXPECT_TRUE(list.empty());
        EXPECT_NE(message.find("history.corrupt.json"), std::string::npos) << message;
        std::string aside;
        ASSERT_TRUE(platform::Files::ReadAllText((f.dir / "history.corrupt.json").string(), aside));
        EXPECT_EQ(aside, text);
        EXPECT_FALSE(fs::exists(f.file()));
    }
}

TEST(RunHistory, PlainFileNamesOnly) {
    for (const char* ok : {"run-1.replay", "2027-01-03T11-33-04.rrp", "a b"})
        EXPECT_TRUE(RunHistory::PlainFileName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "c:x"})
        EXPECT_FALSE(RunHistory::PlainFileName(bad)) << bad;
}

TEST(RunHistory, TheProcessListReportsAnUnreadableFileOnceAndNeverWritesOverIt) {
    Folder f;
    platform::Files::SetPersistentDataPath(f.dir.string());
    RunHistory::Forget();
    ASSERT_TRUE(platform::Files::WriteAllText(f.file(), RunHistory::ToText({SampleRun(1)})));
    const std::string before = RunHistory::ToText({SampleRun(1)});
    platform::Files::InjectReadFault();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(RunHistory::Current().empty());
    RunHistory::Record(SampleRun(2));
    RunHistory::Record(SampleRun(3));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("cannot read the run history"), err.rfind("cannot read the run history"));
    EXPECT_NE(err.find("cannot read the run history"), std::string::npos) << err;
    // The session still lists its runs; the player's file is as it was.
    ASSERT_EQ(RunHistory::Current().size(), 2u);
    EXPECT_EQ(RunHistory::Current().back(), SampleRun(3));
    std::string now;
    ASSERT_TRUE(platform::Files::ReadAllText(f.file(), now));
    EXPECT_EQ(now, before);

    // Another start reads it again and adds to it.
    RunHistory::Forget();
    RunHistory::Record(SampleRun(4));
    std::vector<RunHistoryEntry> back;
    ASSERT_EQ(RunHistory::Load(f.file(), back), RunHistory::LoadResult::loaded);
    EXPECT_EQ(back, (std::vector<RunHistoryEntry>{SampleRun(1), SampleRun(4)}));
    platform::Files::SetPersistentDataPath("");
    RunHistory::Forget();
}
