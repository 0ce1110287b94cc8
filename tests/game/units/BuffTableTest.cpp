#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/units/BuffTable.h"

using game::BuffTable;

namespace {
std::vector<std::string> Names(const BuffTable& t) {
    std::vector<std::string> out;
    for (const auto& [name, buff] : t) out.push_back(name);
    return out;
}
std::vector<std::string> Names(const std::map<std::string, int>& m) {
    std::vector<std::string> out;
    for (const auto& [name, v] : m) out.push_back(name);
    return out;
}
}  // namespace

// The table walks its buffs in name order, as the map it replaced did (a unit's buffs are
// removed in that order at its death, which decides which pooled copies come out next):
// every put, take and clear, past the reserved slots and with names longer than a slot's
// room, against a map doing the same.
TEST(BuffTable, KeepsNameOrderThroughPutsTakesAndClears) {
    const std::vector<std::string> names = {
        "BuffSlow",   "BuffBurn",  "BuffRookieNightUltimateWithAVeryLongTemplateName",
        "A",          "BuffStun",  "BuffPoison",
        "BuffShield", "BuffHaste", "BuffFreeze",
        "BuffBleed",  "BuffCurse", "Z"};
    BuffTable t;
    std::map<std::string, int> m;
    uint32_t r = 12345;
    for (int step = 0; step < 2000; ++step) {
        r = r * 1664525u + 1013904223u;
        const std::string& n = names[(r >> 8) % names.size()];
        const uint32_t op = (r >> 20) % 10;
        if (op < 6) {
            t.Set(n, nullptr);
            m[n] = 0;
        } else if (op < 9) {
            auto it = t.find(n);
            EXPECT_EQ(it != t.end(), m.count(n) == 1) << n;
            if (it != t.end()) t.erase(it);
            m.erase(n);
        } else if (step % 7 == 0) {
            t.clear();
            m.clear();
        }
        ASSERT_EQ(Names(t), Names(m)) << "after step " << step;
        ASSERT_EQ(t.size(), m.size());
        ASSERT_EQ(t.empty(), m.empty());
    }
    EXPECT_EQ(t.find("not a buff"), t.end());
}
