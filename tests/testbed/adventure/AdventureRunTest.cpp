// The headless adventure: a whole full-auto run of the knight, twice with one seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "game/runes/RuneName.h"
#include "game/runes/RuneNpcList.h"
#include "platform/files/Files.h"
#include "support/TempDir.h"
#include "testbed/adventure/AdventureRun.h"

TEST(AdventureRun, SameSeedSameBytesOneLinePerRoomAndTheResult) {
    std::string runs[2];
    for (std::string& text : runs) {
        // A run keeps a rune in the hero's save, which the next run would be granted: each run
        // starts from a new save folder.
        const std::string data = testing_support::UniqueTempDir("riftrooms_adventure_run").string();
        // Both rounds get the same path, since the name and the process id are the same, so the
        // folder the first round filled has to be emptied before the second.
        std::filesystem::remove_all(data);
        platform::Files::SetPersistentDataPath(data);
        game::AdventureOptions o;
        o.seed = 7;
        std::ostringstream out;
        EXPECT_EQ(game::RunAdventure(o, out), 0);
        text = out.str();
    }
    // With equal texts, parsing the first one below covers both.
    EXPECT_EQ(runs[0], runs[1]);
    std::istringstream lines(runs[0]);
    const std::regex room(R"(room (\d+): (\d) monsters, \d+\.\d\d s, hero HP -?\d+/\d+)");
    const std::regex last(R"(run: (clear|over), (\d) rooms cleared, \d+\.\d\d s)");
    std::string line;
    int rooms = 0;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, room)) {
            ++rooms;
            EXPECT_EQ(std::stoi(m[1]), rooms);
            const int monsters = std::stoi(m[2]);
            // Rooms 1 to 4 hold 2, 3, 4 and 5 monsters; later rooms vary between 3 and 5.
            if (rooms <= 4)
                EXPECT_EQ(monsters, rooms + 1) << line;
            else
                EXPECT_TRUE(monsters >= 3 && monsters <= 5) << line;
            continue;
        }
        // The first line that is not a room must be the result, so a malformed room line fails
        // here too.
        ASSERT_TRUE(std::regex_match(line, m, last)) << line;
        const int cleared = std::stoi(m[2]);
        if (m[1] == "clear") {
            EXPECT_EQ(cleared, 8);
            EXPECT_EQ(rooms, 8);
        } else {
            EXPECT_LT(cleared, 8);
            // The room the hero fell in may have its own line without counting as cleared: 5 room
            // lines with 4 cleared is valid.
            EXPECT_GE(rooms, cleared);
        }
        ASSERT_TRUE(std::getline(lines, line)) << "the runes of the run after the result";
        EXPECT_TRUE(std::regex_match(
            line, std::regex(
                      R"(runes: \d+ gained, 0 granted from the loadout, 0 saved before, 1 after)")))
            << line;
        EXPECT_FALSE(std::getline(lines, line)) << "nothing after the runes";
    }
    // Empty output would skip the whole loop and its checks; this catches it.
    EXPECT_GE(rooms, 1) << runs[0];
}

// The runes line counts what the save on disk holds: a rune the end screen could not write
// is not "saved after", and a save whose only trouble was the folder flush after the file
// was in place is saved, with no word of a failed write.
TEST(AdventureRun, TheRunesLineCountsWhatWasSaved) {
    using Step = platform::Files::WriteStep;
    struct Case {
        Step fault;
        const char* after;
        bool reported;
    };
    for (const Case& c : {Case{Step::open, "0 saved before, 0 after", true},
                          Case{Step::flushFolder, "0 saved before, 1 after", false}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        const std::string data =
            testing_support::UniqueTempDir("riftrooms_adventure_save").string();
        std::filesystem::remove_all(data);
        platform::Files::SetPersistentDataPath(data);
        // An empty loadout already saved: the end screen's is the run's first write.
        std::filesystem::create_directories(data + "/Rune");
        ASSERT_TRUE(platform::Files::WriteAllText(
            data + "/Rune/RuneRookieNight.json",
            R"({"npcName":0,"StartRunes":[{"name":0},{"name":0}],"MiddleRunes":[{"name":0},{"name":0},{"name":0}],"LaterRunes":[{"name":0},{"name":0},{"name":0},{"name":0},{"name":0}]})"));
        platform::Files::InjectWriteFault(c.fault);
        game::AdventureOptions o;
        o.seed = 7;
        std::ostringstream out;
        testing::internal::CaptureStderr();
        EXPECT_EQ(game::RunAdventure(o, out), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(out.str().find(c.after), std::string::npos) << out.str();
        EXPECT_EQ(err.find("cannot write") != std::string::npos, c.reported) << err;
    }
}

// A full ten-rune loadout is granted whole in a run that reaches its eighth fight: slots 0-1
// with the first rune gained, 2-4 with the seventh, 5-9 with the eighth fight's choice (a
// run never gains the thirteenth rune the stage used to wait for).
TEST(AdventureRun, AFullLoadoutIsGrantedWholeByTheEighthFight) {
    const std::filesystem::path data = testing_support::UniqueTempDir("riftrooms_full_loadout");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "Rune");
    game::RuneNpcList full;
    for (int s = 0; s < game::RuneNpcList::kSlots; ++s)
        full.Slot(s).name = static_cast<game::RuneName>(1 + s % game::kRuneKinds);
    std::ofstream(data / "Rune" / "RuneRookieNight.json") << full.ToJson();
    platform::Files::SetPersistentDataPath(data.string());
    game::AdventureOptions o;
    o.seed = 1;
    std::ostringstream out;
    ASSERT_EQ(game::RunAdventure(o, out), 0) << out.str();
    const std::string text = out.str();
    ASSERT_NE(text.find("run: clear, 8 rooms cleared"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(R"(runes: \d+ gained, 10 granted from the loadout, 10 saved before, 10 after)")))
        << text;
    std::filesystem::remove_all(data);
}
