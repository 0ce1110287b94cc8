#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/runes/RuneManager.h"
#include "game/runes/RuneWorld.h"
#include "platform/core/Random.h"
#include "platform/files/Files.h"
#include "support/TempDir.h"

using game::RuneManager;
using game::RuneName;
using game::RuneNpc;
using game::RuneNpcList;
using game_test::Compact;
using game_test::Read;
using game_test::RuneWorld;
namespace fs = std::filesystem;

namespace {

// The exact text of a new loadout's file.
const char* const kNewLoadout = R"({
    "npcName": 0,
    "StartRunes": [
        {
            "name": 0
        },
        {
            "name": 0
        }
    ],
    "MiddleRunes": [
        {
            "name": 0
        },
        {
            "name": 0
        },
        {
            "name": 0
        }
    ],
    "LaterRunes": [
        {
            "name": 0
        },
        {
            "name": 0
        },
        {
            "name": 0
        },
        {
            "name": 0
        },
        {
            "name": 0
        }
    ]
})";

}  // namespace

TEST(RuneManager, OneManagerRegisteredWithTheRuneFolder) {
    RuneWorld w;
    EXPECT_EQ(RuneManager::Instance(), w.rm);
    EXPECT_EQ(w.rm->folderPath, w.data + "/Rune");
    // The first manager is still alive when this one is initialised, so Init must not take over
    // the registration that Instance returns.
    auto* second = w.f.world().CreateObject("Second")->AddComponent<RuneManager>();
    second->Init();
    EXPECT_EQ(RuneManager::Instance(), w.rm);
}

TEST(RuneManager, FirstPlayCreatesTheFolderAndTheExactNewLoadoutFile) {
    RuneWorld w;
    w.rm->ResetDicRunesWhenHeroChange();
    EXPECT_EQ(w.rm->filePath, w.File());
    // Compared byte for byte: the indentation, the key order and the missing newline at the end
    // are part of the expected file.
    EXPECT_EQ(Read(w.File()), kNewLoadout);
    EXPECT_TRUE(w.rm->RunesCount.empty());
    EXPECT_EQ(w.rm->dicRunes.size(), 11u);
    ASSERT_EQ(w.rm->dicRunesCanAdd.size(), 11u);
    // Pool keys are positions from 0 and kinds are numbered from 1, so position 0 holds kind 1 and
    // position 10 holds kind 11.
    for (int k = 0; k < 11; ++k) EXPECT_EQ(int(w.rm->dicRunesCanAdd.at(k).name), k + 1);

    // The file name follows the hero's kind.
    w.hero->unitName = game::UnitName::DarkMage;
    w.rm->ResetDicRunesWhenHeroChange();
    EXPECT_EQ(w.rm->filePath, w.File("DarkMage"));
    EXPECT_TRUE(platform::Files::FileExists(w.File("DarkMage")));
}

TEST(RuneManager, LoadoutCountsRankTheOffersAndLeaveFullKindsOutOfThePool) {
    RuneWorld w;
    // attack twice, evasion three times (its max), movement once
    w.Save(Compact({1, 10, 1, 10, 10, 11, 0, 0, 0, 0}));
    w.rm->ResetDicRunesWhenHeroChange();
    EXPECT_EQ(w.rm->RunesCount, (std::map<RuneName, int>{{RuneName::攻撃力増加, 2},
                                                         {RuneName::回避率増加, 3},
                                                         {RuneName::移動速度増加, 1}}));
    ASSERT_EQ(w.rm->dicRunesCanAdd.size(), 10u);
    for (const auto& [k, r] : w.rm->dicRunesCanAdd) EXPECT_NE(r.name, RuneName::回避率増加);

    // Draw everything: the attack offer is ranked 3, movement 2, the others 1; the pool's
    // templates themselves stay at rank 1.
    std::map<RuneName, int> ranks;
    // Each draw removes its entry, which is what ends this loop. An offer's rank is the saved
    // count plus one, so two attack runes give 2 + 1 = 3 and a kind without a saved copy gives 1.
    while (!w.rm->dicRunesCanAdd.empty()) {
        game::Runes r = w.rm->GetRuneByRandomInBattle();
        ranks[r.name] = r.count;
    }
    EXPECT_EQ(ranks.size(), 10u);
    EXPECT_EQ(ranks[RuneName::攻撃力増加], 3);
    EXPECT_EQ(ranks[RuneName::移動速度増加], 2);
    EXPECT_EQ(ranks[RuneName::生命力増加], 1);
    EXPECT_EQ(w.rm->dicRunes.at(RuneName::攻撃力増加).count, 1);

    // A kind counted up to its max during the run drops out at the next rebuild.
    w.rm->RunesCount[RuneName::移動速度増加] = 2;
    w.rm->InitDicRunesCanAdd();
    // The draws above emptied the pool, so 9 shows a full rebuild from the templates: 11 kinds
    // less evasion at 3 and movement at 2.
    EXPECT_EQ(w.rm->dicRunesCanAdd.size(), 9u);
}

TEST(RuneManager, OffersAreDistinctAndPassOverThePoolsLastEntry) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        RuneWorld w(seed);
        w.rm->ResetDicRunesWhenHeroChange();
        // Reseeded after the set-up so that the draws start from this seed, whatever random
        // numbers the world has used by then.
        platform::Random::InitState(seed);
        std::set<RuneName> seen;
        while (!w.rm->dicRunesCanAdd.empty()) {
            const size_t before = w.rm->dicRunesCanAdd.size();
            const RuneName last = w.rm->dicRunesCanAdd.rbegin()->second.name;
            const game::Runes r = w.rm->GetRuneByRandomInBattle();
            // With one entry left the last is also the sole choice, so the rule holds from two
            // entries up.
            if (before >= 2) {
                EXPECT_NE(r.name, last) << "seed " << seed << ", pool of " << before;
            }
            EXPECT_TRUE(seen.insert(r.name).second) << "kind offered twice";
            // An assert rather than an expect: if a draw left the pool at the same size, the while
            // loop would not end.
            ASSERT_EQ(w.rm->dicRunesCanAdd.size(), before - 1);
            int k = 0;  // renumbered 0, 1, 2, ...
            for (const auto& [key, rune] : w.rm->dicRunesCanAdd) EXPECT_EQ(key, k++);
        }
        EXPECT_EQ(seen.size(), 11u);
        // From an empty pool: no rune.
        EXPECT_EQ(w.rm->GetRuneByRandomInBattle().name, RuneName::none);
        // A rune put back goes to the end.
        w.rm->AddRuneInDicRunesCanAdd(w.rm->dicRunes.at(RuneName::魔力増加));
        w.rm->AddRuneInDicRunesCanAdd(w.rm->dicRunes.at(RuneName::防御力増加));
        EXPECT_EQ(w.rm->dicRunesCanAdd.at(1).name, RuneName::防御力増加);
    }
}

TEST(RuneManager, KeptRuneGoesToTheFirstEmptySlotAndAFullLoadoutLeavesTheFileAlone) {
    RuneWorld w;
    w.Save(Compact({3, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    w.rm->ResetDicRunesWhenHeroChange();
    w.rm->AdSaveHeroRune(RuneNpc{RuneName::会心率増加});
    // Slots 0 and 1 are taken, so kind 8 lands in slot 2, which is the first of the middle runes.
    EXPECT_EQ(w.Slots(), (std::array<int, 10>{3, 4, 8, 0, 0, 0, 0, 0, 0, 0}));
    RuneNpcList onDisk;
    std::string why;
    ASSERT_EQ(RuneNpcList::FromJson(Read(w.File()), onDisk, why), RuneNpcList::ReadResult::ok);
    EXPECT_EQ(onDisk.MiddleRunes[0].name, RuneName::会心率増加);
    // The text saved by the test has no line break, so finding one proves that the manager wrote
    // the file itself.
    EXPECT_EQ(Read(w.File()).find('\n') != std::string::npos, true) << "written pretty";

    const std::string full = Compact({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    w.Save(full);
    w.rm->ResetDicRunesWhenHeroChange();
    EXPECT_TRUE(w.rm->HeroRunes.IsFull());
    w.rm->AdSaveHeroRune(RuneNpc{RuneName::攻撃力増加});
    // The test's text is compact and the manager writes indented, so even a rewrite with the same
    // runes would show up here.
    EXPECT_EQ(Read(w.File()), full) << "a full loadout is not rewritten";
    EXPECT_EQ(w.Slots(), (std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(RuneManager, BadFilesAreKeptAsideAndANewLoadoutStarts) {
    const char* bad[] = {
        "{\"npcName\":0,\"StartRunes\":[{\"name\":1},",               // torn
        "[1, 2, 3]",                                                  // not an object
        "{\"StartRunes\":[{\"name\":42},{\"name\":0}]}",              // unknown kind
        "{\"StartRunes\":[{\"name\":1},{\"name\":2},{\"name\":3}]}",  // too many slots
        "{\"StartRunes\":{\"name\":1}}",                              // not an array
        "{\"npcName\":4294967296}",                                   // would wrap to hero 0
        "{\"npcName\":999}",                                          // no such hero
        "",                                                           // empty
    };
    // One world serves all the texts, so the files kept aside pile up and each needs a name of its
    // own.
    RuneWorld w;
    int n = 0;
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        w.Save(text);
        testing::internal::CaptureStderr();
        w.rm->ResetDicRunesWhenHeroChange();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("kept as"), std::string::npos) << err;
        ++n;
        // The first bad file becomes RuneRookieNight.corrupt.json and the second
        // RuneRookieNight.corrupt2.json, so an earlier one is not overwritten.
        const std::string aside =
            w.data + "/Rune/RuneRookieNight.corrupt" + (n > 1 ? std::to_string(n) : "") + ".json";
        EXPECT_EQ(Read(aside), text) << "the bad file is kept as it was";
        EXPECT_EQ(Read(w.File()), kNewLoadout);
        EXPECT_TRUE(w.rm->RunesCount.empty());
        EXPECT_EQ(w.rm->dicRunesCanAdd.size(), 11u);
    }
}

TEST(RuneManager, ShortArraysKeepTheirRunesAndArePaddedWithEmptySlots) {
    RuneWorld w;
    const std::string shortText =
        "{\"npcName\":0,\"StartRunes\":[{\"name\":1},{\"name\":1}],\"MiddleRunes\":[{\"name\":6}]}";
    w.Save(shortText);
    testing::internal::CaptureStderr();
    w.rm->ResetDicRunesWhenHeroChange();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("fewer slots"), std::string::npos);
    // Start has its two runes, middle has one of three and the later array is absent. The gaps are
    // filled with 0 inside each group, so kind 6 stays in slot 2.
    EXPECT_EQ(w.Slots(), (std::array<int, 10>{1, 1, 6, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(w.rm->HeroRunes.IsFull());  // the end screen reads the fifth later slot
    EXPECT_EQ(w.rm->RunesCount.at(RuneName::攻撃力増加), 2);
    EXPECT_EQ(Read(w.File()), shortText) << "reading alone never rewrites the file";
    w.rm->AdSaveHeroRune(RuneNpc{RuneName::魔力増加});
    EXPECT_EQ(w.Slots(), (std::array<int, 10>{1, 1, 6, 4, 0, 0, 0, 0, 0, 0}));
    RuneNpcList onDisk;
    std::string why;
    EXPECT_EQ(RuneNpcList::FromJson(Read(w.File()), onDisk, why), RuneNpcList::ReadResult::ok);
}

TEST(RuneManager, InterruptedSaveAlwaysLeavesALoadableOldOrNewFile) {
    using Step = platform::Files::WriteStep;
    for (bool abandon : {false, true}) {
        for (Step step : {Step::open, Step::write, Step::flush, Step::rename, Step::flushFolder}) {
            SCOPED_TRACE(testing::Message()
                         << "step " << int(step) << (abandon ? " abandoned" : " failed"));
            RuneWorld w;
            const std::string old = Compact({2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            w.Save(old);
            w.rm->ResetDicRunesWhenHeroChange();
            // Set after the loadout is read, so that the fault meets the save below and not the
            // set-up.
            platform::Files::InjectWriteFault(step, abandon);
            testing::internal::CaptureStderr();
            w.rm->AdSaveHeroRune(RuneNpc{RuneName::回避率増加});
            // The message is not checked here, but the capture has to be closed before the next
            // run opens one: GoogleTest allows one stderr capture at a time.
            testing::internal::GetCapturedStderr();

            // What the next start reads: the old loadout or the new one, never a torn file
            // and never the temporary.
            w.rm->ResetDicRunesWhenHeroChange();
            // Taken after the reload, since the manager's copy in memory may hold the new rune
            // even when the write failed.
            const auto slots = w.Slots();
            const bool isOld = slots == std::array<int, 10>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            const bool isNew = slots == std::array<int, 10>{2, 10, 0, 0, 0, 0, 0, 0, 0, 0};
            EXPECT_TRUE(isOld || isNew);
            // A torn file would have been moved aside under this name by the reload.
            EXPECT_FALSE(
                platform::Files::FileExists(w.data + "/Rune/RuneRookieNight.corrupt.json"));
        }
    }
}

TEST(RuneManager, AnUnwritableDataFolderGivesOneLineAndPlayGoesOn) {
    RuneWorld w;
    // The rune folder's place is taken by a file: nothing can be created under it.
    ASSERT_TRUE(platform::Files::CreateDirectory(w.data));
    ASSERT_TRUE(platform::Files::WriteAllText(w.data + "/Rune", "not a folder"));
    testing::internal::CaptureStderr();
    w.rm->ResetDicRunesWhenHeroChange();
    w.rm->AdSaveHeroRune(RuneNpc{RuneName::攻撃力増加});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    // Both the hero change and the kept rune have something to write, yet the two calls together
    // print a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(w.rm->dicRunesCanAdd.size(), 11u);
    EXPECT_EQ(w.rm->HeroRunes.StartRunes[0].name, RuneName::攻撃力増加);  // kept for this session
}

// The save is read at every hero change and written at every kept rune: what is wrong with
// a file is said once per process, and a rune folder nothing can be written in is one line
// for every hero's file. (Each case has a folder of its own: the other tests of this
// process have reported on the fixture's.)
TEST(RuneManager, EachBadFileOrFolderIsReportedOncePerProcess) {
    auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    auto ownFolder = [](RuneWorld& w, const char* name) {
        w.rm->folderPath = w.data + "/" + name + "/Rune";
        return w.rm->folderPath + "/RuneRookieNight.json";
    };
    {
        RuneWorld w;
        const std::string file = ownFolder(w, "padded");
        ASSERT_TRUE(platform::Files::CreateDirectory(w.rm->folderPath));
        ASSERT_TRUE(
            platform::Files::WriteAllText(file, "{\"npcName\":0,\"StartRunes\":[{\"name\":1}]}"));
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) w.rm->ResetDicRunesWhenHeroChange();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("fewer slots"), std::string::npos) << err;
        EXPECT_EQ(lines(err), 1) << err;
    }
    {
        RuneWorld w;
        const std::string file = ownFolder(w, "unreadable");
        const std::string text = Compact({2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_TRUE(platform::Files::CreateDirectory(w.rm->folderPath));
        ASSERT_TRUE(platform::Files::WriteAllText(file, text));
        testing::internal::CaptureStderr();
        for (int i = 0; i < 2; ++i) {
            platform::Files::InjectReadFault();
            w.rm->ResetDicRunesWhenHeroChange();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot read the rune save"), std::string::npos) << err;
        EXPECT_EQ(lines(err), 1) << err;
        EXPECT_EQ(Read(file), text);
    }
    {
        RuneWorld w;
        ownFolder(w, "unwritable");
        // The rune folder's place is taken by a file: nothing can be created under it.
        ASSERT_TRUE(platform::Files::CreateDirectory(w.data + "/unwritable"));
        ASSERT_TRUE(platform::Files::WriteAllText(w.rm->folderPath, "not a folder"));
        testing::internal::CaptureStderr();
        for (game::UnitName hero :
             {game::UnitName::RookieNight, game::UnitName::DarkMage, game::UnitName::RookieNight}) {
            w.hero->unitName = hero;
            w.rm->ResetDicRunesWhenHeroChange();
            w.rm->AdSaveHeroRune(RuneNpc{RuneName::攻撃力増加});
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot write the rune saves in " + w.rm->folderPath), std::string::npos)
            << err;
        EXPECT_EQ(lines(err), 1) << err;
    }
}
