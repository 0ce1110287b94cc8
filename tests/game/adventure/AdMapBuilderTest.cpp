// The adventure map's record: what bad content is told.
#include <gtest/gtest.h>

#include <functional>

#include "game/adventure/AdMapBuilder.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"

namespace {
// Each call reads the record afresh and returns it by value, so a case that spoils it leaves the
// next case a sound one.
platform::Json SceneRecord() {
    platform::Assets::EnsureDefaultContent();
    return (*platform::Assets::Get().Scene("scene1"))["builders"][0];
}
}  // namespace

TEST(AdMapBuilder, TheSceneOneRecordMakesTheManagerAndTheMap) {
    const platform::Json objs =
        game::AdMapBuilder::Build(SceneRecord(), "scenes/scene1.json", "builders[0]");
    // Fatal on a wrong count, because the next two lines index both objects.
    ASSERT_EQ(objs.size(), 2u);
    EXPECT_EQ(objs[0]["name"], "AdModeManager");
    EXPECT_EQ(objs[1]["name"], "AdventureMap");
}

TEST(AdMapBuilder, BadValuesAreRejectedNamingTheFieldTheAuthorWrote) {
    struct Case {
        const char* field;
        std::function<void(platform::Json&)> spoil;
    };
    const Case cases[] = {
        {"builders[0].spawnPoints",
         [](platform::Json& r) {
             while (r["spawnPoints"].size() > 4)
                 r["spawnPoints"].erase(r["spawnPoints"].size() - 1);
         }},
        {"builders[0].previewStage.points",
         [](platform::Json& r) {
             r["previewStage"]["points"] = platform::Json::array({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
         }},
        {"builders[0].sceneManager.enemDate",
         [](platform::Json& r) { r["sceneManager"]["enemDate"] = platform::Json::array(); }},
        {"builders[0].sceneManager.enemDate",
         [](platform::Json& r) {
             for (auto& e : r["sceneManager"]["enemDate"]) e["count"] = 0;
         }},
        {"builders[0].sceneManager.enemDate[1].count",
         [](platform::Json& r) { r["sceneManager"]["enemDate"][1]["count"] = -2; }},
        {"builders[0].sceneManager.enemDate[0].enemy",
         [](platform::Json& r) { r["sceneManager"]["enemDate"][0]["enemy"] = "Nobody"; }},
        {"builders[0].roomLayouts", [](platform::Json& r) { r["roomLayouts"].erase(0); }},
        // Numbers the fields' types cannot hold are refused, never wrapped into range.
        {"builders[0].sceneManager.enemDate[0].count",
         [](platform::Json& r) { r["sceneManager"]["enemDate"][0]["count"] = 4294967297ull; }},
        {"builders[0].sceneManager.enemDate",
         [](platform::Json& r) {
             for (auto& e : r["sceneManager"]["enemDate"]) e["count"] = 2147483647;
         }},
        {"builders[0].roomLayouts[0]",
         [](platform::Json& r) { r["roomLayouts"][0] = 4294967296ull; }},
        {"builders[0].roomPitch", [](platform::Json& r) { r["roomPitch"] = 1e300; }},
        {"builders[0].spawnPoints[2]",
         [](platform::Json& r) {
             r["spawnPoints"][2] = {40, 0};
         }},
        // Errors name the field the author wrote, not the objects made from it.
        {"builders[0].heroStart",
         [](platform::Json& r) {
             r["heroStart"] = {0, 1e39, 0};
         }},
        {"builders[0].previewStage.position",
         [](platform::Json& r) {
             r["previewStage"]["position"] = {0, 0};
         }},
        {"builders[0].doorWidth", [](platform::Json& r) { r["doorWidth"] = 19; }},
        {"builders[0].roomPitch", [](platform::Json& r) { r["roomPitch"] = "22"; }},
        {"builders[0].layouts[1].grass[0].size",
         [](platform::Json& r) {
             r["layouts"][1]["grass"][0]["size"] = {0.5, 3};
         }},
        {"builders[0].layouts[0].grass[0].at",
         [](platform::Json& r) {
             r["layouts"][0]["grass"][0]["at"] = {1, 2, 3};
         }},
        {"builders[0].layouts[0].gras",
         [](platform::Json& r) { r["layouts"][0]["gras"] = platform::Json::array(); }},
        {"builders[0].layouts[0].spikes[0].count",
         [](platform::Json& r) { r["layouts"][0]["spikes"][0]["count"] = 17; }},
        {"builders[0].layouts[0].spikes[0].along",
         [](platform::Json& r) { r["layouts"][0]["spikes"][0]["along"] = "y"; }},
        {"builders[0].layouts[0].springs[0].itemType",
         [](platform::Json& r) { r["layouts"][0]["springs"][0]["itemType"] = "Gold"; }},
        {"builders[0].layouts[2].warps[0]",
         [](platform::Json& r) { r["layouts"][2]["warps"] = platform::Json::parse("[[[1, 1]]]"); }},
        {"builders[0].layouts[0].cover[0].horizontal",
         [](platform::Json& r) { r["layouts"][0]["cover"][0]["horizontal"] = 1; }},
        {"builders[0].roomLayouts[3]", [](platform::Json& r) { r["roomLayouts"][3] = 3; }},
        {"builders[0].sceneManager", [](platform::Json& r) { r["sceneManager"] = 5; }},
        {"builders[0].sceneManager.enemDate[2].count",
         [](platform::Json& r) { r["sceneManager"]["enemDate"][2]["count"] = "many"; }},
        {"builders[0].portal", [](platform::Json& r) { r["portal"] = "NoSuchPortal"; }},
        {"builders[0].door", [](platform::Json& r) { r["door"] = 3; }},
    };
    for (const Case& c : cases) {
        platform::Json r = SceneRecord();
        c.spoil(r);
        try {
            game::AdMapBuilder::Build(r, "scenes/scene1.json", "builders[0]");
            ADD_FAILURE() << c.field << ": accepted";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.file(), "scenes/scene1.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

// A monster must not rise in grass (it would be hidden from its first step), and no unit may
// stand in two patches at once: the record is refused naming the patch and the point.
TEST(AdMapBuilder, GrassNearASpawnPointOrAnotherPatchIsRefusedNamingBoth) {
    using J = platform::Json;
    struct Case {
        const char* name;
        std::function<void(J&)> change;
        const char* field;    // nullptr: accepted
        const char* mention;  // in the message
    };
    const Case cases[] = {
        {"the spawn points the map had before, four of them in grass",
         [](J& r) {
             r["spawnPoints"] =
                 J::array({{-5, 6}, {0, 7.5}, {5, 6}, {-7.5, 0}, {7.5, 0}, {-5, -6}, {5, -6}});
         },
         "builders[0].layouts[0].grass[0]", "spawnPoints[5] [-5, -6]"},
        {"a point on the patch's edge",
         [](J& r) {
             r["layouts"][1]["grass"] = J::array({{{"at", {0, 5.5}}, {"size", {4, 4}}}});
         },
         "builders[0].layouts[1].grass[0]", "spawnPoints[0] [-2, 7.5]"},
        {"a point 1 beside the patch",
         [](J& r) {
             r["layouts"][2]["grass"][1]["at"] = {6.5, -1};
         },
         "builders[0].layouts[2].grass[1]", "spawnPoints[2] [7.5, 2]"},
        {"a point 1.25 beside the patch",
         [](J& r) {
             r["layouts"][2]["grass"][1]["at"] = {6.5, -1.25};
         },
         nullptr, nullptr},
        {"two patches overlapping",
         [](J& r) {
             r["layouts"][2]["grass"].push_back({{"at", {1, -7}}, {"size", {2, 2}}});
         },
         "builders[0].layouts[2].grass[2]", "grass[0] of its layout"},
        {"two patches 1 apart",
         [](J& r) {
             r["layouts"][2]["grass"][1]["at"] = {5.5, -5};
         },
         "builders[0].layouts[2].grass[1]", "grass[0] of its layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        J r = SceneRecord();
        c.change(r);
        if (!c.field) {
            EXPECT_NO_THROW(game::AdMapBuilder::Build(r, "scenes/scene1.json", "builders[0]"));
            continue;
        }
        try {
            game::AdMapBuilder::Build(r, "scenes/scene1.json", "builders[0]");
            ADD_FAILURE() << "accepted";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}
