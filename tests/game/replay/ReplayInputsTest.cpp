// Inputs in the game's terms: an object's path names it again in another world built the
// same way (same-named siblings told apart), and a polled input is recorded where the game
// reads it and answered from the file when a replay plays, whatever the device says then.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/lobby/RunSeed.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayInputs.h"
#include "game/replay/ReplayRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "support/TempDir.h"

namespace {

using game::InputChannel;
using game::ReplayInputs;

// Reads a recorded file back, failing the test when it is not a whole replay.
void ReadBack(const std::string& file, game::ReplayData& d) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::string why;
    ASSERT_EQ(game::ReadReplay(bytes, d, why), game::ReplayReadResult::ok) << why;
}

// Roots A, A, Hud; under the second A a child B, and under Hud two children named Row.
struct Tree {
    platform::GameObject *a0, *a1, *b, *hud, *row0, *row1;
    explicit Tree(platform::World& w) {
        a0 = w.CreateObject("A");
        a1 = w.CreateObject("A");
        b = w.CreateObject("B");
        b->transform().SetParent(&a1->transform(), false);
        hud = w.CreateObject("Hud");
        row0 = w.CreateObject("Row");
        row1 = w.CreateObject("Row");
        row0->transform().SetParent(&hud->transform(), false);
        row1->transform().SetParent(&hud->transform(), false);
    }
};

TEST(ReplayInputs, AnObjectsPathFindsTheSameObjectAmongSameNamedOnes) {
    platform::World w;
    Tree t(w);
    struct Case {
        platform::GameObject* o;
        const char* path;
    };
    const Case cases[] = {
        {t.a0, "A"}, {t.a1, "A#1"}, {t.b, "A#1/B"}, {t.row0, "Hud/Row"}, {t.row1, "Hud/Row#1"}};
    for (const Case& c : cases) {
        char path[64];
        ASSERT_TRUE(ReplayInputs::ObjectPath(*c.o, path, sizeof path)) << c.path;
        EXPECT_STREQ(path, c.path);
        EXPECT_EQ(ReplayInputs::FindByPath(path, std::strlen(path)), c.o) << c.path;
    }
    const char* missing[] = {"Nope", "A#2", "Hud/Row#2", "A/B", "Hud/Row/Deeper"};
    for (const char* m : missing)
        EXPECT_EQ(ReplayInputs::FindByPath(m, std::strlen(m)), nullptr) << m;
    char tiny[5];
    EXPECT_FALSE(ReplayInputs::ObjectPath(*t.row1, tiny, sizeof tiny));  // does not fit
    platform::GameObject* slash = w.CreateObject("x/y");
    char path[64];
    EXPECT_FALSE(ReplayInputs::ObjectPath(*slash, path, sizeof path));  // could not be found again
}

TEST(ReplayInputs, APolledInputIsRecordedAndAReplayAnswersFromTheFile) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("replay_inputs");
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "polled.rrp").string();
    game::ReplayHeader h;
    h.checkEvery = 0;
    const uint32_t live[] = {0, 1, 0, 3, 3, 0};
    {
        platform::World w;
        game::ReplayRecorder& rec = w.System<game::ReplayRecorder>();
        std::string why;
        ASSERT_TRUE(rec.Start(h, file, why)) << why;
        for (uint32_t v : live) {
            w.Step(1.0f / 60);
            EXPECT_EQ(ReplayInputs::Poll(InputChannel::touch, v), v);  // live: the device's
            EXPECT_EQ(ReplayInputs::Poll(InputChannel::pauseKey, v == 3 ? 1 : 0), v == 3 ? 1u : 0u);
        }
        rec.Finish();
    }
    game::ReplayData d;
    ASSERT_NO_FATAL_FAILURE(ReadBack(file, d));
    EXPECT_EQ(d.inputs.size(), 5u);  // only what was not 0
    EXPECT_EQ(d.deltas.size(), 6u);

    platform::World w;
    game::ReplayRecorder& rec = w.System<game::ReplayRecorder>();
    rec.StartMuted(d.header, nullptr);
    rec.Feed(&d);
    EXPECT_TRUE(ReplayInputs::replaying());
    for (size_t k = 0; k < std::size(live); ++k) {
        w.Step(d.deltas[k]);
        // The device says 7 all along; the replay answers what the run took.
        EXPECT_EQ(ReplayInputs::Poll(InputChannel::touch, 7), live[k]) << k;
        EXPECT_EQ(ReplayInputs::Poll(InputChannel::pauseKey, 7), live[k] == 3 ? 1u : 0u) << k;
    }
}

// A run's seed comes from outside the simulation (the window's fresh seed, the day, a code
// typed on a keyboard): the seed the portal took is recorded, and a replay reseeds with it
// whatever this process would pick, or with none when the run took none.
TEST(ReplayInputs, TheSeedARunTookAtThePortalIsReplayedWhateverTheProcessWouldPick) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("replay_run_seed");
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "seed.rrp").string();
    game::ReplayHeader h;
    h.checkEvery = 0;
    using game::RunSeed;
    RunSeed::Reset();
    // Above 2^32, so both halves are recorded.
    RunSeed::SetFreshSource([]() -> uint64_t { return 9'876'543'210ull; });
    {
        platform::World w;
        game::ReplayRecorder& rec = w.System<game::ReplayRecorder>();
        std::string why;
        ASSERT_TRUE(rec.Start(h, file, why)) << why;
        w.Step(1.0f / 60);
        RunSeed::EnterPortal();
        EXPECT_EQ(RunSeed::runSeed(), 9'876'543'210ull);
        w.Step(1.0f / 60);
        RunSeed::SetFreshSource(nullptr);
        RunSeed::EnterPortal();  // a run with no seed of its own records nothing
        EXPECT_FALSE(RunSeed::runSeeded());
        rec.Finish();
    }
    game::ReplayData d;
    ASSERT_NO_FATAL_FAILURE(ReadBack(file, d));

    struct Case {
        const char* name;
        uint64_t (*fresh)();
    };
    const Case cases[] = {
        {"no fresh source", nullptr},
        {"another fresh seed", []() -> uint64_t { return 5; }},
    };
    for (const Case& c : cases) {
        RunSeed::Reset();
        RunSeed::SetFreshSource(c.fresh);
        platform::World w;
        game::ReplayRecorder& rec = w.System<game::ReplayRecorder>();
        rec.StartMuted(d.header, nullptr);
        rec.Feed(&d);
        w.Step(d.deltas[0]);
        RunSeed::EnterPortal();
        EXPECT_TRUE(RunSeed::runSeeded()) << c.name;
        EXPECT_EQ(RunSeed::runSeed(), 9'876'543'210ull) << c.name;
        w.Step(d.deltas[1]);
        RunSeed::EnterPortal();
        EXPECT_FALSE(RunSeed::runSeeded()) << c.name;
    }
    RunSeed::Reset();
}

}  // namespace
