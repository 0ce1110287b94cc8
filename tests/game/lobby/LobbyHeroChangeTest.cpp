// Changing heroes in the real lobby: a hero picked, put back and picked again keeps what
// its own kit gave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/control/PlayerManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/UnitChoise.h"
#include "game/units/BuffBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/files/Files.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

game::UnitBace* LobbyHero(game::UnitName name) {
    game::LobbyManager* lobby = game::LobbyManager::Instance();
    platform::Node* group = lobby ? lobby->HeroGroup.Get() : nullptr;
    if (!group) return nullptr;
    for (platform::Node* n : group->children())
        if (auto* u = n->gameObject().GetComponent<game::UnitBace>(); u && u->unitName == name)
            return u;
    return nullptr;
}

void Pick(testing_support::TestWorld& t, game::UnitName name) {
    game::UnitBace* u = LobbyHero(name);
    ASSERT_NE(u, nullptr);
    game::UnitChoise* c = u->GetComponent<game::UnitChoise>();
    ASSERT_NE(c, nullptr);
    c->ChoseThis();
    t.Frames(2);
}

}  // namespace

TEST(LobbyHeroChange, AKnightPickedAgainKeepsItsUltimateChargeBuff) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        testing_support::TestWorld t(seed);
        const std::filesystem::path dir = testing_support::UniqueTempDir("lobby_repick");
        const std::string oldData = platform::Files::PersistentDataPath();
        std::filesystem::remove_all(dir);
        platform::Files::SetPersistentDataPath(dir.string());
        platform::Assets::EnsureDefaultContent();
        t.world.LoadScene(0);
        game::PlayerManager* pm = game::PlayerManager::Instance();
        ASSERT_NE(pm, nullptr);
        pm->battleAuto = pm->allAuto = false;
        t.Frames(2);
        game::UnitBace* knight = LobbyHero(game::UnitName::RookieNight);
        ASSERT_NE(knight, nullptr);
        Pick(t, game::UnitName::RookieNight);
        ASSERT_EQ(pm->Hero(), knight);
        EXPECT_NE(game::BuffBase::Find(*knight, "RookieNightUltimate"), nullptr) << "first pick";
        for (int i = 0; i < 3; ++i) {
            Pick(t, game::UnitName::DarkMage);
            Pick(t, game::UnitName::RookieNight);
            EXPECT_NE(game::BuffBase::Find(*knight, "RookieNightUltimate"), nullptr) << i;
        }
        ASSERT_EQ(pm->Hero(), knight);
        EXPECT_NE(game::BuffBase::Find(*knight, "RookieNightUltimate"), nullptr) << "picked again";
        platform::Files::SetPersistentDataPath(oldData);
        std::filesystem::remove_all(dir);
    }
}
