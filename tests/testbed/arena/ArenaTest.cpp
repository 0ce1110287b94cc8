// The headless arena: the knight under full auto against waves of the arena's table.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "game/units/UnitBace.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "testbed/arena/Arena.h"
#include "testbed/arena/ArenaWaves.h"

namespace {

std::string RunArena(uint64_t seed, int waves, int* code) {
    game::ArenaOptions o;
    o.seed = seed;
    o.waves = waves;
    o.maxSeconds = 900;
    std::ostringstream out;
    *code = game::RunArena(o, out, out);
    return out.str();
}

// Resumes one character after each match, so overlapping matches count too: "aa" is found twice in
// "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

TEST(Arena, SameSeedSameRunAndTheKnightClearsThreeWaves) {
    // Starts at -1 so that a code left unset cannot pass for success.
    int first = -1, second = -1;
    const std::string a = RunArena(11, 3, &first);
    const std::string b = RunArena(11, 3, &second);
    std::cout << a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, 0) << a;
    // One match per wave line; the leading ": " keeps a count such as 15 from matching.
    EXPECT_EQ(Count(a, ": 5 monsters,"), 3) << a;
    // The cast log names the whole kit; the attack slot did the fighting.
    for (const char* skill : {"不滅意志 x", "斬撃 x", "防御 x", "連斬 x"})
        EXPECT_NE(a.find(skill), std::string::npos) << skill << "\n" << a;
    // The loop above accepts a skill listed with zero casts, so the slash is checked separately
    // for having been used.
    EXPECT_EQ(a.find("斬撃 x0"), std::string::npos) << a;
}

// This seed once stood still in its first wave until the time limit: the knight swung from
// beyond its slash's reach at a treant that halted out of its own reach.
TEST(Arena, NoWaveStallsAndOnlyATrueFallIsReportedAsOne) {
    int code = -1;
    const std::string a = RunArena(2637, 5, &code);
    EXPECT_EQ(a.find("time limit"), std::string::npos) << a;
    std::istringstream lines(a);
    int waves = 0;
    for (std::string line; std::getline(lines, line);) {
        float seconds = 0;
        int index = 0, monsters = 0, hp = 0, hpMax = 0;
        // Only a line that fills all five values is a wave line; headings, the cast log and the
        // result are skipped.
        if (std::sscanf(line.c_str(), "wave %d: %d monsters, %f s, knight HP %d/%d", &index,
                        &monsters, &seconds, &hp, &hpMax) != 5)
            continue;
        ++waves;
        EXPECT_LT(seconds, 90.0f) << line;
        // A wave the knight fell in ends with the knight at 0, never held at 1 by its passive.
        if (line.find("(knight fell)") != std::string::npos) {
            EXPECT_EQ(hp, 0) << line;
        }
    }
    EXPECT_GE(waves, 1) << a;
    // The knight may lose with this seed. What must hold is that the exit code agrees with the
    // text: 0 if all five waves were cleared, otherwise 1.
    EXPECT_EQ(code, a.find("5 waves cleared, knight stands") != std::string::npos ? 0 : 1) << a;
}

TEST(Arena, TheKnightsCollapseIsNoFallItsDeathIs) {
    platform::World world;
    platform::HeadlessDriver driver(world, 7);
    game::ArenaOptions o;
    o.waves = 3;
    game::ArenaWaves* a = game::SetupArena(world, o);
    ASSERT_NE(a, nullptr);
    // The hit has to land during a running wave, so that a fall would have a wave to be recorded
    // against.
    ASSERT_TRUE(driver.Until([&] { return a->WaveRunning(); }, 10));
    game::UnitBace* knight = a->hero.Get();
    ASSERT_NE(knight, nullptr);
    knight->TakeDamage(1e6f, nullptr, game::DamageType::self);  // its passive holds it at 1
    driver.GameSeconds(0.5f);
    EXPECT_EQ(knight->hp, 1);
    EXPECT_FALSE(a->heroDied);
    EXPECT_FALSE(a->finished);
    EXPECT_TRUE(a->records.empty());
    driver.GameSeconds(2.5f);  // up again and back on its side
    // With its death effects emptied, the same hit that left the knight at 1 now takes it to 0.
    knight->deathEffects.Clear();
    knight->TakeDamage(1e6f, nullptr, game::DamageType::self);
    // Gives the arena frames in which to notice the death and close the wave's record.
    driver.Frames(2);
    EXPECT_TRUE(a->heroDied);
    EXPECT_TRUE(a->finished);
    ASSERT_EQ(a->records.size(), 1u);
    EXPECT_FALSE(a->records[0].cleared);
    EXPECT_EQ(a->records[0].heroHp, 0);
    // Over: the result is on screen, and after a while the arena asks the window to close.
    EXPECT_NE(a->ResultText().find("The knight fell in wave 1 - 0 waves cleared"),
              std::string::npos)
        << a->ResultText();
    // The quit request is shared by the whole process: cleared here so that only the arena's own
    // request can satisfy the checks, and again at the end so that later tests do not see it.
    platform::Application::ClearQuit();
    driver.GameSeconds(a->endDelay + 0.1f);
    EXPECT_TRUE(platform::Application::quitRequested());
    EXPECT_EQ(platform::Application::quitStatus(), 1);
    platform::Application::ClearQuit();
}

TEST(Arena, DifferentSeedsGiveDifferentFights) {
    int c1 = -1, c2 = -1;
    const std::string a = RunArena(3, 1, &c1);
    const std::string b = RunArena(4, 1, &c2);
    EXPECT_NE(a, b);
}

// Each entry owns as many consecutive numbers as its count. Counts 3, 0 and 1 give numbers 0 to 2
// to the first entry, none to the second and 3 to the third.
TEST(Arena, WeightedDrawCoversCountNumbersPerEntry) {
    platform::World world;
    game::ArenaWaves* a = world.CreateObject("Arena")->AddComponent<game::ArenaWaves>();
    // The table is filled by hand here, so no wave may start from it.
    a->autoStart = false;
    EXPECT_EQ(a->CountChangSpawnEnemDate(0), nullptr);  // an empty table draws nothing
    a->enemDate.resize(3);
    a->enemDate[0].count = 3;
    a->enemDate[1].count = 0;  // never drawn
    a->enemDate[2].count = 1;
    EXPECT_EQ(a->CountEnemyAll(), 4);
    for (int id : {0, 1, 2}) EXPECT_EQ(a->CountChangSpawnEnemDate(id), &a->enemDate[0]) << id;
    EXPECT_EQ(a->CountChangSpawnEnemDate(3), &a->enemDate[2]);
    EXPECT_EQ(a->CountChangSpawnEnemDate(7), &a->enemDate[0]);  // out of range: the first entry
}

TEST(Arena, KindsLimitTheWaveTableAndHeroChoosesTheHero) {
    platform::World world;
    game::ArenaOptions o;
    // Given in the reverse of the table's order, so the checks below can tell which order wins.
    o.kinds = {"GoblinArcher", "CatMagician"};
    o.hero = "DarkMage";
    std::string error;
    game::ArenaWaves* a = game::SetupArena(world, o, &error);
    ASSERT_NE(a, nullptr) << error;
    ASSERT_EQ(a->enemDate.size(), 2u);
    EXPECT_EQ(a->enemDate[0].enemy.Get()->name(), "CatMagician");  // the table's order
    EXPECT_EQ(a->enemDate[1].enemy.Get()->name(), "GoblinArcher");
    ASSERT_TRUE(a->heroPrafe);
    EXPECT_EQ(a->heroPrafe.Get()->name(), "DarkMage");

    // `says` is the rejected name the error must quote, and `lists` is text from the valid choices
    // it must offer.
    struct Bad {
        std::vector<std::string> kinds;
        std::string hero, says, lists;
    };
    // One wrong kind refuses the setup even beside a valid one, and "Goblin" is not accepted as
    // short for "GoblinArcher".
    const Bad bad[] = {
        {{"GoblinArcher", "Goblin"}, "", "\"Goblin\"", "GoldenChicken"},
        {{}, "Knight", "\"Knight\"", "RookieNight, DarkMage"},
    };
    for (const Bad& b : bad) {
        // A new world per case, so a refused setup cannot affect the next.
        platform::World w;
        game::ArenaOptions bo;
        bo.kinds = b.kinds;
        bo.hero = b.hero;
        std::string e;
        EXPECT_EQ(game::SetupArena(w, bo, &e), nullptr) << b.says;
        EXPECT_NE(e.find(b.says), std::string::npos) << e;
        EXPECT_NE(e.find(b.lists), std::string::npos) << e;
    }
}

TEST(Arena, TheScriptedMonstersAloneAndTheDarkMageRunTheirWaves) {
    game::ArenaOptions o;
    o.seed = 3;
    o.waves = 3;
    o.maxSeconds = 900;
    o.kinds = {"CatMagician", "GoblinArcher", "SkeletonPoisonMage", "GoldenChicken",
               "BakuenMahotukai"};
    std::ostringstream out;
    EXPECT_EQ(game::RunArena(o, out, out), 0) << out.str();
    EXPECT_EQ(Count(out.str(), ": 5 monsters,"), 3) << out.str();

    game::ArenaOptions m;
    m.seed = 1;
    m.waves = 3;
    m.maxSeconds = 900;
    m.hero = "DarkMage";
    std::ostringstream mage;
    EXPECT_EQ(game::RunArena(m, mage, mage), 0) << mage.str();
    EXPECT_NE(mage.str().find("arena: 3 waves cleared, DarkMage stands"), std::string::npos)
        << mage.str();
    EXPECT_EQ(mage.str().find("ダークフレーム x0"), std::string::npos) << mage.str();
}
