// The headless arena: the knight under full auto against waves of the arena's table.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "platform/core/World.h"
#include "testbed/arena/Arena.h"
#include "testbed/arena/ArenaWaves.h"

namespace {

std::string RunArena(uint64_t seed, int waves, int* code) {
    game::ArenaOptions o;
    o.seed = seed;
    o.waves = waves;
    o.maxSeconds = 900;
    std::ostringstream out;
    *code = game::RunArena(o, out);
    return out.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

TEST(Arena, SameSeedSameRunAndTheKnightClearsThreeWaves) {
    int first = -1, second = -1;
    const std::string a = RunArena(11, 3, &first);
    const std::string b = RunArena(11, 3, &second);
    std::cout << a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, 0) << a;
    EXPECT_EQ(Count(a, ": 5 monsters,"), 3) << a;
    // The cast log names the whole kit; the attack slot did the fighting.
    for (const char* skill : {"不滅意志 x", "斬撃 x", "防御 x", "連斬 x"})
        EXPECT_NE(a.find(skill), std::string::npos) << skill << "\n" << a;
    EXPECT_EQ(a.find("斬撃 x0"), std::string::npos) << a;
}

TEST(Arena, DifferentSeedsGiveDifferentFights) {
    int c1 = -1, c2 = -1;
    const std::string a = RunArena(3, 1, &c1);
    const std::string b = RunArena(4, 1, &c2);
    EXPECT_NE(a, b);
}

TEST(Arena, WeightedDrawCoversCountNumbersPerEntry) {
    platform::World world;
    game::ArenaWaves* a = world.CreateObject("Arena")->AddComponent<game::ArenaWaves>();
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
