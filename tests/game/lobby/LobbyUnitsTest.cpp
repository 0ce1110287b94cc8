// The lobby's unit record: units stand where it says, and bad entries are refused naming
// the field their author wrote.
#include "game/lobby/LobbyUnits.h"

#include <gtest/gtest.h>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

using platform::Json;

Json Record() {
    return Json::parse(R"({"type": "lobbyUnits", "groups": [
        {"group": "HeroGroup", "units": [
            {"template": "RookieNight", "position": [-2, 0, 1.5], "rotation": [0, 180, 0]},
            {"template": "DarkMage"}]}]})");
}

TEST(LobbyUnits, UnitsStandUnderTheirGroupWhereTheRecordSays) {
    platform::Assets::EnsureDefaultContent();
    platform::World world;
    platform::GameObject* heroes = world.CreateObject("HeroGroup");
    game::BuildLobbyUnits(world, Record(), "scenes/lobby.json", "builders[0]");
    ASSERT_EQ(heroes->transform().childCount(), 2);
    const platform::GameObject& knight = heroes->transform().GetChild(0)->gameObject();
    EXPECT_EQ(knight.name(), "RookieNight");
    EXPECT_TRUE(knight.activeInHierarchy());
    EXPECT_EQ(knight.transform().position(), (platform::Vec3{-2, 0, 1.5f}));
    EXPECT_EQ(heroes->transform().GetChild(1)->gameObject().name(), "DarkMage");
    EXPECT_EQ(heroes->transform().GetChild(1)->position(), (platform::Vec3{0, 0, 0}));
}

TEST(LobbyUnits, BadEntriesAreRefusedNamingTheFieldAndStandNothing) {
    platform::Assets::EnsureDefaultContent();
    const struct {
        const char* field;
        const char* path;  // JSON pointer of the value spoiled
        Json value;
    } cases[] = {
        {"builders[0].groups", "/groups", 3},
        {"builders[0].groups[0].group", "/groups/0/group", "NoSuchGroup"},
        {"builders[0].groups[0].group", "/groups/0/group", ""},
        {"builders[0].groups[0].units[1].template", "/groups/0/units/1/template", "Nobody"},
        {"builders[0].groups[0].units[1].template", "/groups/0/units/1/template", 7},
        {"builders[0].groups[0].units[0].position", "/groups/0/units/0/position",
         Json::array({0, 1e39, 0})},
        {"builders[0].groups[0].units[0].rotation", "/groups/0/units/0/rotation",
         Json::array({0, 180})},
        {"builders[0].groups[0].units[0].scale", "/groups/0/units/0/scale", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        platform::World world;
        platform::GameObject* heroes = world.CreateObject("HeroGroup");
        Json r = Record();
        r[Json::json_pointer(c.path)] = c.value;
        try {
            game::BuildLobbyUnits(world, r, "scenes/lobby.json", "builders[0]");
            ADD_FAILURE() << "accepted";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.file(), "scenes/lobby.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
        EXPECT_EQ(heroes->transform().childCount(), 0);
    }
}

}  // namespace
