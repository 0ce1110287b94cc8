// The whole game headless: a full-auto run goes from the lobby through the adventure and its
// end screen back to the lobby, changes the rune save as a player's run would, and the same
// seed prints the same bytes and passes through the same states.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/frame/RunHistory.h"
#include "game/replay/ReplayPlayer.h"
#include "game/runes/RuneNpcList.h"
#include "platform/files/Files.h"
#include "platform/nav/NavMeshCache.h"
#include "support/TempDir.h"
#include "testbed/run/GameRun.h"

TEST(GameRun, AFullAutoRunComesBackToTheLobbyAndTheSameSeedPrintsTheSameBytes) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("game_run");
    const std::string oldData = platform::Files::PersistentDataPath();
    std::string first, second;
    game::ReplayData states[2];
    for (int k = 0; k < 2; ++k) {
        // Each play starts from the same (empty) saves, as a replay with --seed would.
        std::filesystem::remove_all(dir);
        platform::Files::SetPersistentDataPath(dir.string());
        std::ostringstream s;
        testbed::GameRunOptions o;
        o.seed = 2;
        EXPECT_EQ(testbed::RunGames(o, s), 0) << s.str();
        (k == 0 ? first : second) = s.str();
        // The run's replay holds its state's hashes every few steps and at its end.
        std::string why, note;
        ASSERT_EQ(game::LoadReplay((dir / "replays" / "run-1.rrp").string(), states[k], why, note),
                  game::ReplayLoad::ok)
            << why;
    }
    EXPECT_EQ(first, second);
    // Not only the same text: the same state (units, physics, navigation, random stream, the
    // run's counters) at every checkpoint, and at the end.
    ASSERT_TRUE(states[0].ended && states[1].ended);
    ASSERT_GT(states[0].checkpoints.size(), 10u);
    ASSERT_EQ(states[0].checkpoints.size(), states[1].checkpoints.size());
    auto same = [](const game::ReplayCheckpoint& a, const game::ReplayCheckpoint& b) {
        if (a.frame != b.frame || a.fixedStep != b.fixedStep || a.parts != b.parts) return false;
        for (int p = 0; p < a.parts; ++p)
            if (a.hash[p] != b.hash[p]) return false;
        return a.parts > 0;
    };
    for (size_t i = 0; i < states[0].checkpoints.size(); ++i)
        ASSERT_TRUE(same(states[0].checkpoints[i], states[1].checkpoints[i]))
            << "checkpoint " << i << " at frame " << states[0].checkpoints[i].frame;
    EXPECT_TRUE(same(states[0].end, states[1].end));
    EXPECT_NE(first.find("room 1: "), std::string::npos) << first;
    const size_t summary = first.find("run 1: hero ");
    ASSERT_NE(summary, std::string::npos) << first;
    const std::string line = first.substr(summary);
    EXPECT_TRUE(line.find(", clear, ") != std::string::npos ||
                line.find(", over, ") != std::string::npos)
        << line;
    EXPECT_NE(line.find("seed 2\n"), std::string::npos) << line;
    EXPECT_EQ(line.find("companions none"), std::string::npos) << line;  // full auto took two
    // The end screen kept a rune: the hero's save file exists now.
    bool saved = false;
    for (const auto& e : std::filesystem::directory_iterator(dir / "Rune"))
        saved = saved || e.path().filename().string().rfind("Rune", 0) == 0;
    EXPECT_TRUE(saved);
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}

namespace {

int FilledSlots(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    game::RuneNpcList l;
    std::string why;
    EXPECT_EQ(game::RuneNpcList::FromJson(text.str(), l, why), game::RuneNpcList::ReadResult::ok)
        << file << ": " << why;
    int n = 0;
    for (int s = 0; s < game::RuneNpcList::kSlots; ++s) n += l.Slot(s).name != game::RuneName::none;
    return n;
}

void WriteLoadout(const std::filesystem::path& file, int filled) {
    game::RuneNpcList l;
    for (int s = 0; s < filled; ++s) l.Slot(s).name = game::RuneName::攻撃力増加;
    std::ofstream(file) << l.ToJson();
}

}  // namespace

// "kept" is what the run added to its own hero's save, the loadout the next run of that hero
// starts with. The lobby the run returns to may already have picked the next hero (full auto
// picks at once), whose loadout must not be counted instead.
TEST(GameRun, KeptCountsTheRunesThisRunAddedToItsOwnHerosSave) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("game_run_kept");
    const std::string oldData = platform::Files::PersistentDataPath();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Rune");
    // Loadouts of different sizes, so a count taken from the wrong hero shows.
    const std::filesystem::path knight = dir / "Rune" / "RuneRookieNight.json";
    const std::filesystem::path mage = dir / "Rune" / "RuneDarkMage.json";
    WriteLoadout(knight, 6);
    WriteLoadout(mage, 2);
    platform::Files::SetPersistentDataPath(dir.string());
    std::ostringstream s;
    testbed::GameRunOptions o;
    o.seed = 12;  // two knight runs; the lobby they return to picks the mage
    o.runs = 2;
    ASSERT_EQ(testbed::RunGames(o, s), 0) << s.str();
    int keptKnight = 0, keptMage = 0;
    std::istringstream lines(s.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("run ", 0) != 0) continue;
        const size_t at = line.find(", kept ");
        ASSERT_NE(at, std::string::npos) << line;
        const int kept = std::stoi(line.substr(at + 7));
        EXPECT_GE(kept, 0) << line;
        EXPECT_LE(kept, 1) << line;  // one rune at most is kept per run
        (line.find("hero RookieNight,") != std::string::npos ? keptKnight : keptMage) += kept;
    }
    EXPECT_EQ(keptKnight, FilledSlots(knight) - 6) << s.str();
    EXPECT_EQ(keptMage, FilledSlots(mage) - 2) << s.str();
    EXPECT_GE(keptKnight + keptMage, 1) << s.str();  // with room in both loadouts, a run keeps one
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}

// A run the time limit stops still counts the runes of the rooms it fought (each fight
// opens with a rune choice), and keeps none: it never reached the end screen.
TEST(GameRun, ARunStoppedByTheTimeLimitCountsWhatItGained) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("game_run_limit");
    const std::string oldData = platform::Files::PersistentDataPath();
    std::filesystem::remove_all(dir);
    platform::Files::SetPersistentDataPath(dir.string());
    std::ostringstream s;
    testbed::GameRunOptions o;
    o.seed = 2;
    o.maxSeconds = 60;  // a few rooms into the adventure
    EXPECT_EQ(testbed::RunGames(o, s), 1) << s.str();
    const std::string out = s.str();
    int rooms = 0;
    for (size_t at = out.find("room "); at != std::string::npos; at = out.find("room ", at + 1))
        ++rooms;
    ASSERT_GE(rooms, 1) << out;
    const size_t at = out.find(", time limit, ");
    ASSERT_NE(at, std::string::npos) << out;
    const size_t gained = out.find("runes gained ", at);
    ASSERT_NE(gained, std::string::npos) << out;
    // Every closed room gave a rune.
    EXPECT_GE(std::stoi(out.substr(gained + 13)), rooms) << out;
    EXPECT_NE(out.find(", kept 0, "), std::string::npos) << out;
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}

TEST(GameRun, FixedCellsGiveOneJsonRecordPerRunThatAgreesWithTheTextLines) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("game_run_json");
    std::filesystem::create_directories(dir);
    const std::string oldData = platform::Files::PersistentDataPath();
    platform::Files::SetPersistentDataPath(dir.string());
    // The player's own saves must not be read or touched by a run from a loadout.
    std::filesystem::create_directories(dir / "Rune");
    std::ofstream(dir / "Rune" / "RuneDarkMage.json") << "player's own";

    testbed::GameRunOptions o;
    o.seed = 4;
    o.hero = "DarkMage";
    o.companionsFixed = true;
    o.companions = {"OrcHead"};
    o.loadoutText = R"({"npcName": 0, "StartRunes": [{"name": 2}, {"name": 6}]})";
    o.contentHash = "00112233aabbccdd";
    o.runFolderParent = dir.string();
    std::ostringstream text, json;
    ASSERT_EQ(testbed::RunGames(o, text), 0) << text.str();
    o.json = true;
    ASSERT_EQ(testbed::RunGames(o, json), 0) << json.str();

    std::istringstream lines(json.str()), summaries(text.str());
    std::vector<std::string> runLines;
    for (std::string l; std::getline(summaries, l);)
        if (l.rfind("run ", 0) == 0) runLines.push_back(l);
    ASSERT_EQ(runLines.size(), 1u) << text.str();
    int n = 0;
    for (std::string l; std::getline(lines, l); ++n) {
        const nlohmann::json j = nlohmann::json::parse(l);
        SCOPED_TRACE(l);
        EXPECT_EQ(j["sim_content"], "00112233aabbccdd");
        EXPECT_EQ(j["seed"], 4 + n);
        EXPECT_EQ(j["hero"], "DarkMage");
        EXPECT_EQ(j["companions"], nlohmann::json::array({"OrcHead"}));
        EXPECT_EQ(j["loadout"], nlohmann::json::array({"魔法攻撃力増加", "防御力増加"}));
        const auto& fights = j["fights"];
        EXPECT_EQ(j["rooms_reached"], fights.size());
        int cleared = 0;
        for (const auto& f : fights) {
            cleared += f["cleared"].get<bool>();
            EXPECT_GT(f["seconds"].get<double>(), 0);
            EXPECT_GE(f["offered"].size(), 1u);
            EXPECT_LE(f["offered"].size(), 3u);
        }
        EXPECT_EQ(j["rooms_cleared"], cleared);
        const std::string& s = runLines[static_cast<size_t>(n)];
        EXPECT_NE(s.find("rooms " + std::to_string(cleared) + "/8, " +
                         j["result"].get<std::string>() + ","),
                  std::string::npos)
            << s;
        EXPECT_NE(s.find("hero DarkMage, companions OrcHead, "), std::string::npos) << s;
        EXPECT_EQ(j["result"] == "over", !j["killed_by"].is_null());
        EXPECT_GT(j["damage_dealt"]["attack"].get<int64_t>(), 0);
        EXPECT_TRUE(j["damage_dealt"]["companions"].contains("OrcHead"));
        if (j["result"] == "over") {
            EXPECT_FALSE(j["damage_taken"].empty());
        }
    }
    EXPECT_EQ(n, 1);
    // Every run played in a folder of its own, gone afterwards; the player's save is as it was.
    EXPECT_EQ(platform::Files::PersistentDataPath(), dir.string());
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Rune"});
    std::ifstream save(dir / "Rune" / "RuneDarkMage.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(save), {}), "player's own");
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}

TEST(GameRun, APickTheLobbyDoesNotHaveIsRefusedWithTheLobbysNames) {
    struct Case {
        std::string hero;
        std::vector<std::string> companions;
        std::string says;
    };
    const Case cases[] = {
        {"Dragon", {}, "--hero: no hero \"Dragon\" in the lobby (RookieNight, DarkMage)"},
        {"", {"OrcHead", "Nobody"}, "--companions: no companion \"Nobody\" in the lobby ("},
    };
    for (const Case& c : cases) {
        testbed::GameRunOptions o;
        o.hero = c.hero;
        o.companionsFixed = !c.companions.empty();
        o.companions = c.companions;
        std::ostringstream out, err;
        EXPECT_EQ(testbed::RunGames(o, out, nullptr, &err), testbed::kUnknownLobbyPick);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

// A phone must not run Recast when a scene loads: every mesh a run from the lobby builds is in
// content/nav. When this fails, a scene's geometry or the mesh build changed: run
// tools/bake-nav and commit content/nav.
TEST(GameRun, EveryNavigationMeshOfARunIsBaked) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("game_run_nav");
    const std::string oldData = platform::Files::PersistentDataPath();
    platform::Files::SetPersistentDataPath(dir.string());
    platform::NavMeshCache::Reset();
    std::ostringstream s;
    testbed::GameRunOptions o;
    o.seed = 5;
    EXPECT_EQ(testbed::RunGames(o, s), 0) << s.str();
    EXPECT_GE(platform::NavMeshCache::stats().bakedLoads, 2);  // the lobby and the rooms
    EXPECT_EQ(platform::NavMeshCache::stats().recastBuilds, 0)
        << "a scene built a mesh that content/nav does not hold: run tools/bake-nav";
    EXPECT_EQ(platform::NavMeshCache::stats().rejectedFiles, 0);
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}

TEST(GameRun, WithJsonLinesARunStoppedByTheTimeLimitIsARecordAndTheOthersStillPlay) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("game_run_stall");
    std::filesystem::create_directories(dir);
    testbed::GameRunOptions o;
    o.seed = 7;
    o.runs = 2;
    o.maxSeconds = 3;  // still in the lobby: every run stops here
    o.loadoutText = R"({"npcName": 0})";
    o.runFolderParent = dir.string();
    std::ostringstream text, json;
    EXPECT_EQ(testbed::RunGames(o, text), 1);
    EXPECT_EQ(text.str().find("run 2:"), std::string::npos) << text.str();  // stops at the first
    o.json = true;
    EXPECT_EQ(testbed::RunGames(o, json), 1);
    std::istringstream lines(json.str());
    int n = 0;
    for (std::string l; std::getline(lines, l); ++n) {
        const nlohmann::json j = nlohmann::json::parse(l);
        EXPECT_EQ(j["seed"], 7 + n) << l;
        EXPECT_EQ(j["result"], "time limit") << l;
        EXPECT_TRUE(j["killed_by"].is_null()) << l;
    }
    EXPECT_EQ(n, 2) << json.str();
    std::filesystem::remove_all(dir);
}

namespace {
// The room lines of a run's output (everything before its summary).
std::string RoomLines(const std::string& out) { return out.substr(0, out.find("run 1: ")); }
}  // namespace

TEST(GameRun, ASeedCodePlaysTheSameRoomsWhateverTheLobbySeedAndGoesIntoTheHistory) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("game_run_code");
    const std::string oldData = platform::Files::PersistentDataPath();
    std::filesystem::remove_all(dir);
    std::vector<std::string> outs;
    for (uint64_t lobbySeed : {3, 4}) {
        // Each from empty saves: the loadout the run starts with is part of the run.
        std::filesystem::remove_all(dir / "Rune");
        platform::Files::SetPersistentDataPath(dir.string());
        std::ostringstream s;
        testbed::GameRunOptions o;
        o.seed = lobbySeed;
        o.hero = "RookieNight";
        o.companionsFixed = true;
        o.companions = {"OrcHead", "ZombieHead"};
        o.seedCode = "282H-YKN3";
        o.seedCodeSeed = 123456789;
        EXPECT_EQ(testbed::RunGames(o, s), 0) << s.str();
        outs.push_back(s.str());
    }
    EXPECT_NE(RoomLines(outs[0]).find("room 1: "), std::string::npos) << outs[0];
    EXPECT_EQ(RoomLines(outs[0]), RoomLines(outs[1]));
    EXPECT_NE(outs[0].find(", seed 3, code 282H-YKN3\n"), std::string::npos) << outs[0];
    {
        // A run without a code has no seed of its own headless: its entry says none.
        std::filesystem::remove_all(dir / "Rune");
        std::ostringstream s;
        testbed::GameRunOptions o;
        o.seed = 3;
        EXPECT_EQ(testbed::RunGames(o, s), 0) << s.str();
    }
    std::ifstream in(dir / "history.json");
    const nlohmann::json h = nlohmann::json::parse(in);
    ASSERT_EQ(h["runs"].size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(h["runs"][i]["seed"], 123456789u);
        EXPECT_EQ(h["runs"][i]["code"], "282H-YKN3");
        EXPECT_EQ(h["runs"][i]["hero"], "RookieNight");
        EXPECT_EQ(h["runs"][i]["companions"], nlohmann::json({"OrcHead", "ZombieHead"}));
    }
    EXPECT_EQ(h["runs"][0]["rooms"], h["runs"][1]["rooms"]);
    EXPECT_EQ(h["runs"][0]["gameSeconds"], h["runs"][1]["gameSeconds"]);
    EXPECT_FALSE(h["runs"][2].contains("seed"));
    platform::Files::SetPersistentDataPath(oldData);
    game::RunHistory::Forget();
    std::filesystem::remove_all(dir);
}
