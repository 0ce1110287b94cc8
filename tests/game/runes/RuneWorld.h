#pragma once
// A game frame for rune tests: a party whose hero is a knight (auto modes off), a rune
// manager, a scratch data folder and, with WithScreens(), the screen registry from content.
#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/runes/RuneManager.h"
#include "game/support/UnitFixture.h"
#include "game/ui/UIManager.h"
#include "platform/content/Assets.h"
#include "platform/files/Files.h"
#include "support/TempDir.h"

namespace game_test {

// A compact loadout text with the given ten slot numbers.
inline std::string Compact(const std::array<int, 10>& s) {
    auto obj = [&](int i) { return "{\"name\":" + std::to_string(s[i]) + "}"; };
    return "{\"npcName\":0,\"StartRunes\":[" + obj(0) + "," + obj(1) + "],\"MiddleRunes\":[" +
           obj(2) + "," + obj(3) + "," + obj(4) + "],\"LaterRunes\":[" + obj(5) + "," + obj(6) +
           "," + obj(7) + "," + obj(8) + "," + obj(9) + "]}";
}

inline std::string Read(const std::string& path) {
    std::string out;
    EXPECT_TRUE(platform::Files::ReadAllText(path, out)) << path;
    return out;
}

// A game frame with a party whose hero is a knight, a rune manager and a scratch data folder.
class RuneWorld {
public:
    explicit RuneWorld(uint64_t seed = 1) : f(seed) {
        data = testing_support::UniqueTempDir("riftrooms_runes").string();
        std::filesystem::remove_all(data);
        platform::Files::SetPersistentDataPath(data);
        hero = f.Spawn("TestUnit", {0, 0, 0}, nullptr);
        // Party and rune manager live on persistent objects, as on the game manager's object in
        // the scenes: the end screen loads the lobby.
        f.WithParty(hero)->gameObject().DontDestroyOnLoad();
        rm = f.gm->gameObject().AddComponent<game::RuneManager>();
        rm->Init();
    }
    /// The screens, as the scenes hold them. Call before the hero change so the preset
    /// slots are filled by it.
    game::UIManager* WithScreens() {
        platform::GameObject* t = platform::Assets::Get().Load("UIManager");
        EXPECT_NE(t, nullptr);
        ui = f.world().Instantiate(*t)->GetComponent<game::UIManager>();
        return ui;
    }
    std::string File(const char* hero = "RookieNight") const {
        return data + "/Rune/Rune" + hero + ".json";
    }
    void Save(const std::string& text, const char* hero = "RookieNight") {
        std::filesystem::create_directories(data + "/Rune");
        ASSERT_TRUE(platform::Files::WriteAllText(File(hero), text));
    }
    std::array<int, 10> Slots() const {
        std::array<int, 10> s{};
        for (int i = 0; i < 10; ++i) s[i] = int(rm->HeroRunes.Slot(i).name);
        return s;
    }

    game_test::UnitFixture f;
    std::string data;
    game::UnitBace* hero = nullptr;
    game::RuneManager* rm = nullptr;
    game::UIManager* ui = nullptr;
};

}  // namespace game_test
