// The one place a run's stream is reseeded: what wins (a replay's forced seed, the lobby's
// choice, the fresh source), that the stream then is the seed's own, that a choice is used
// once, and that without any the stream goes on untouched.
#include <gtest/gtest.h>

#include <vector>

#include "game/lobby/RunSeed.h"
#include "game/lobby/SeedCode.h"
#include "platform/core/Random.h"

using game::RunSeed;
using Origin = RunSeed::Origin;

namespace {

std::vector<uint32_t> Draws(int n) {
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(platform::Random::NextUInt());
    return v;
}

std::vector<uint32_t> StreamOf(uint64_t seed) {
    platform::Random::InitState(seed);
    return Draws(8);
}

struct Seen {
    static inline std::vector<std::pair<uint64_t, Origin>> calls;
    static void Note(uint64_t s, Origin o) { calls.push_back({s, o}); }
};

uint64_t Fresh() { return game::SeedCode::kSeedCount + 77; }  // out of range on purpose

struct Reset {
    Reset() {
        RunSeed::Reset();
        Seen::calls.clear();
    }
    ~Reset() { RunSeed::Reset(); }
};

}  // namespace

TEST(RunSeed, WithoutASeedTheStreamGoesOnAsTheLobbyLeftIt) {
    Reset r;
    const std::vector<uint32_t> expected = [] {
        platform::Random::InitState(5);
        Draws(3);
        return Draws(8);
    }();
    platform::Random::InitState(5);
    Draws(3);
    RunSeed::EnterPortal();
    EXPECT_EQ(Draws(8), expected);
    EXPECT_TRUE(RunSeed::inRun());
    EXPECT_FALSE(RunSeed::runSeeded());
    EXPECT_EQ(RunSeed::runOrigin(), Origin::none);
}

TEST(RunSeed, AChosenSeedReseedsThePortalOnce) {
    Reset r;
    const std::vector<uint32_t> own = StreamOf(123456789), lobby = StreamOf(9);
    RunSeed::SetObserver(&Seen::Note);
    RunSeed::Choose(123456789, Origin::code);
    EXPECT_TRUE(RunSeed::chosen());
    platform::Random::InitState(9);
    Draws(5);  // whatever the lobby drew
    RunSeed::EnterPortal();
    EXPECT_EQ(Draws(8), own);
    EXPECT_TRUE(RunSeed::runSeeded());
    EXPECT_EQ(RunSeed::runSeed(), 123456789u);
    EXPECT_EQ(RunSeed::runOrigin(), Origin::code);
    EXPECT_FALSE(RunSeed::chosen());
    ASSERT_EQ(Seen::calls.size(), 1u);
    EXPECT_EQ(Seen::calls[0], (std::pair<uint64_t, Origin>{123456789, Origin::code}));
    RunSeed::EndRun();
    EXPECT_FALSE(RunSeed::inRun());
    EXPECT_EQ(RunSeed::runSeed(), 123456789u);  // the end screen still reads it

    // The next run, with no new choice, is not reseeded.
    platform::Random::InitState(9);
    RunSeed::EnterPortal();
    EXPECT_EQ(Draws(8), lobby);
    EXPECT_FALSE(RunSeed::runSeeded());
    EXPECT_EQ(Seen::calls.size(), 1u);
}

TEST(RunSeed, AReplaysSeedWinsOverTheChoiceWhichWinsOverTheFreshSource) {
    Reset r;
    const std::vector<uint32_t> own = StreamOf(77);
    RunSeed::SetObserver(&Seen::Note);
    RunSeed::SetFreshSource(&Fresh);
    RunSeed::Choose(42, Origin::daily);
    RunSeed::ForceNext(7);
    RunSeed::EnterPortal();
    EXPECT_EQ(RunSeed::runSeed(), 7u);
    EXPECT_EQ(RunSeed::runOrigin(), Origin::replay);
    EXPECT_FALSE(RunSeed::chosen());  // the forced run used the choice up too

    RunSeed::Choose(42, Origin::daily);
    RunSeed::EnterPortal();
    EXPECT_EQ(RunSeed::runSeed(), 42u);
    EXPECT_EQ(RunSeed::runOrigin(), Origin::daily);

    RunSeed::EnterPortal();
    EXPECT_EQ(RunSeed::runOrigin(), Origin::fresh);
    EXPECT_EQ(RunSeed::runSeed(), 77u);  // brought into the codes' range
    EXPECT_EQ(Draws(8), own);
    EXPECT_EQ(Seen::calls.size(), 3u);
}

TEST(RunSeed, SeedsNoCodeHoldsAreNotChosen) {
    Reset r;
    RunSeed::Choose(game::SeedCode::kSeedCount, Origin::code);
    EXPECT_FALSE(RunSeed::chosen());
    RunSeed::Choose(game::SeedCode::kSeedCount - 1, Origin::code);
    EXPECT_TRUE(RunSeed::chosen());
}
