// A hero that is dying (or the knight collapsed under its passive) answers no key: a skill
// key pressed just after the killing blow must not replace the death clip, whose Die event
// ends the run (the dark mage) or raises the knight again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testbed/scenario/ScenarioRunner.h"

namespace {

struct DeathCase {
    const char* hero;
    const char* key;  // nullptr: nothing pressed
};

std::string CaseName(const DeathCase& c) {
    return std::string(c.hero) + " with " + (c.key ? c.key : "no key");
}

// The hero stands at the first room's centre before the first fight (2 s), takes a blow far
// beyond its hit points at 1 s and gets the key 0.1 s later, pressed and released.
std::string DeathScenario(const DeathCase& c) {
    std::string keys;
    if (c.key) {
        const std::string k = c.key;
        keys = R"({ "at": 1.1, "do": "key", "key": ")" + k + R"(", "action": "press" },
               { "do": "key", "key": ")" +
               k + R"(", "action": "release" },)";
    }
    return R"({
      "scene": "scene1",
      "steps": [
        { "at": 0.5, "do": "spawn", "name": "hero", "template": ")" +
           std::string(c.hero) + R"(", "hero": true },
        { "do": "set", "manager": "PlayerManager", "fields": { "allAuto": false, "battleAuto": false } },
        { "at": 1.0, "do": "damage", "unit": "hero", "amount": 100000, "type": "no" },
        )" +
           keys +
           R"(
        { "at": 1.2, "do": "wait", "until": { "status": "over" }, "limit": 5 },
        { "do": "probe", "registries": true },
        { "do": "probe", "unit": "hero", "buffs": true }
      ]
    })";
}

TEST(DyingHero, NoKeyPressedAfterTheKillingBlowKeepsTheRunFromEnding) {
    const DeathCase cases[] = {
        {"DarkMage", "Q"},     {"DarkMage", "W"},        {"DarkMage", "E"},    {"DarkMage", "R"},
        {"DarkMage", nullptr}, {"RookieNight", "Q"},     {"RookieNight", "W"}, {"RookieNight", "E"},
        {"RookieNight", "R"},  {"RookieNight", nullptr},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(CaseName(c));
        std::ostringstream out, err;
        const int code = game::RunScenarioText(DeathScenario(c), "case.json", 1, out, err);
        ASSERT_EQ(code, 0) << err.str();
        const std::string o = out.str();
        if (std::string(c.hero) == "DarkMage") {
            // The death clip's Die event ended the run.
            EXPECT_NE(o.find(R"("until":{"status":"over"},"met":true)"), std::string::npos) << o;
        } else {
            // The knight's collapse ran its clip to the end: it rose, back on its side, with
            // its passive's immortal phase running, and the run goes on.
            EXPECT_NE(o.find(R"("until":{"status":"over"},"met":false)"), std::string::npos) << o;
            const size_t friends = o.find(R"("friends":[)");
            ASSERT_NE(friends, std::string::npos) << o;
            const std::string list = o.substr(friends, o.find(']', friends) - friends);
            EXPECT_NE(list.find(R"("hero")"), std::string::npos) << o;
            EXPECT_NE(o.find(R"("RookieNightPassive":{"buffLv":1,"value":0.0,"timeCount":0.0,)"
                             R"("destroyTime":0.0,"buffState":"start"})"),
                      std::string::npos)
                << o;
        }
    }
}

}  // namespace
