// A run's replay as the game writes it: the headless game leaves one per run in the data
// folder, playing it back matches every recorded hash, and a change to play (a damage value
// altered in memory, never in the content files) is caught at the first checkpoint that
// differs, naming the part of the state that does.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/StateHashes.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "support/TempDir.h"
#include "testbed/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

struct DataFolder {
    std::string old = platform::Files::PersistentDataPath();
    explicit DataFolder(const fs::path& p) {
        fs::remove_all(p);
        fs::create_directories(p);
        platform::Files::SetPersistentDataPath(p.string());
    }
    ~DataFolder() { platform::Files::SetPersistentDataPath(old); }
};

// Plays seed's full-auto run from empty saves in folder; returns its replay's path.
fs::path RecordRun(const fs::path& folder, uint64_t seed, int runs = 1) {
    DataFolder data(folder);
    std::ostringstream out;
    testbed::GameRunOptions o;
    o.seed = seed;
    o.runs = runs;
    EXPECT_EQ(testbed::RunGames(o, out), 0) << out.str();
    return folder / "replays" / "run-1.rrp";
}

game::ReplayData Load(const fs::path& file) {
    game::ReplayData d;
    std::string why, note;
    EXPECT_EQ(game::LoadReplay(file.string(), d, why, note), game::ReplayLoad::ok) << why;
    return d;
}

struct Played {
    game::ReplayMismatch mismatch;
    size_t checked = 0;
    uint32_t frames = 0;
};

Played Play(const game::ReplayData& d, const fs::path& folder) {
    DataFolder data(folder);
    platform::World world;
    world.SetDrawn(false);
    game::ReplayPlayer p(world, d);
    std::string why;
    EXPECT_TRUE(p.Begin(why)) << why;
    while (!p.mismatch().found && p.StepFrame()) {}
    p.Finish();
    return {p.mismatch(), p.checkedCount(), p.frame()};
}

// Every unit template hits harder by `extra`: the kind of change a tweak to a damage number
// makes, without touching the content on disk.
void AddAttack(int extra) {
    for (const std::string& name : platform::Assets::Get().TemplateNames())
        if (platform::GameObject* t = platform::Assets::Get().Load(name))
            if (auto* u = t->GetComponent<game::UnitBace>()) u->attackIn += extra;
}

TEST(ReplayRun, EachHeadlessRunLeavesAReplayThatPlaysBackWithEveryHashMatching) {
    const fs::path dir = testing_support::UniqueTempDir("replay_run");
    const fs::path file = RecordRun(dir / "rec", 4, 2);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(dir / "rec" / "replays" / "run-2.rrp"));  // one file per run
    const game::ReplayData d = Load(file);
    EXPECT_EQ(d.header.seed, 4u);
    EXPECT_TRUE(d.ended);
    EXPECT_GT(d.checkpoints.size(), 100u);
    const Played p = Play(d, dir / "play");
    EXPECT_FALSE(p.mismatch.found) << p.mismatch.Text();
    EXPECT_EQ(p.frames, d.deltas.size());
    EXPECT_EQ(p.checked, d.checkpoints.size() + 1);  // and the end

    // The second run started from the rune save the first one kept: its header carries it,
    // and it plays back from it.
    const game::ReplayData second = Load(dir / "rec" / "replays" / "run-2.rrp");
    EXPECT_FALSE(second.header.files.empty());
    const Played q = Play(second, dir / "play2");
    EXPECT_FALSE(q.mismatch.found) << q.mismatch.Text();
    EXPECT_EQ(q.checked, second.checkpoints.size() + 1);
}

TEST(ReplayRun, AChangedDamageValueFailsAtTheFirstDifferingCheckpointNamingTheUnits) {
    const fs::path dir = testing_support::UniqueTempDir("replay_damage");
    const game::ReplayData before = Load(RecordRun(dir / "a", 5));
    AddAttack(7);
    const game::ReplayData after = Load(RecordRun(dir / "b", 5));
    // Where the two recordings part ways, and in which part.
    size_t k = 0;
    while (k < before.checkpoints.size() && k < after.checkpoints.size() &&
           std::equal(before.checkpoints[k].hash, before.checkpoints[k].hash + game::kStateParts,
                      after.checkpoints[k].hash))
        ++k;
    ASSERT_LT(k, before.checkpoints.size());
    int part = 0;
    while (before.checkpoints[k].hash[part] == after.checkpoints[k].hash[part]) ++part;
    EXPECT_EQ(part, static_cast<int>(game::StatePart::units));

    const Played p = Play(before, dir / "play");
    AddAttack(-7);
    ASSERT_TRUE(p.mismatch.found);
    EXPECT_EQ(p.mismatch.frame, before.checkpoints[k].frame);
    EXPECT_EQ(p.mismatch.fixedStep, before.checkpoints[k].fixedStep);
    EXPECT_EQ(p.mismatch.part, part);
    EXPECT_EQ(p.checked, k + 1);
    EXPECT_NE(p.mismatch.Text().find("units differ"), std::string::npos) << p.mismatch.Text();
}

}  // namespace
