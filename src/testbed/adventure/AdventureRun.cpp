#include "testbed/adventure/AdventureRun.h"

#include <cstdio>
#include <ostream>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/control/PlayerManager.h"
#include "game/frame/PoolManager.h"
#include "game/runes/RuneManager.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "testbed/adventure/FightLog.h"
#include "testbed/run/SavedRunes.h"

namespace game {

namespace {
constexpr const char* kKnight = "RookieNight";
constexpr int kAdventureScene = 1;
}  // namespace

void SetupAdventure(platform::World& world) {
    platform::Assets::EnsureDefaultContent();
    world.LoadScene(kAdventureScene);
    game::PlayerManager* pm = game::PlayerManager::Instance();
    const platform::GameObject* knight = platform::Assets::Get().Load(kKnight);
    if (!knight)
        throw platform::ContentError("templates/heroes/knight.json", "name",
                                     std::string("a hero template named \"") + kKnight + "\"");
    // A hero that is already set is kept, and without a player manager there is nobody to give one
    // to. Both cases return before a unit is taken from the pool, with the auto flags untouched.
    if (!pm || pm->Hero()) return;
    platform::Node* n = game::PoolManager::Instance().GetObj(*knight);
    auto* u = n->gameObject().GetComponent<game::UnitBace>();
    if (!u) return;
    u->Init();
    pm->allAuto = pm->battleAuto = true;
    pm->SetHero(u);
    n->gameObject().DontDestroyOnLoad();
}

int RunAdventure(const AdventureOptions& options, std::ostream& out) {
    platform::World world;
    platform::HeadlessDriver driver(world, options.seed);
    SetupAdventure(world);

    testbed::FightLog fights;
    char line[160];
    // The run is over when the end screen has kept a rune (or found no room for one) and
    // returned to the lobby.
    auto endScreenOpen = [] {
        game::UIManager* ui = game::UIManager::Instance();
        game::UIGameOver* g = ui ? ui->gameOverModal.Get() : nullptr;
        return g && g->obj && g->obj->activeSelf();
    };
    // The hero's save as a later run reads it: a rune the game could not write stays in the
    // loadout in memory but is not saved.
    auto savedRunes = [] {
        const game::RuneManager* rm = game::RuneManager::Instance();
        return rm ? testbed::SavedRunes(rm->filePath) : 0;
    };
    const int savedBefore = savedRunes();
    game::QuestStatus result = game::QuestStatus::battle;
    bool runOver = false;
    int gained = 0, granted = 0;
    const bool ended = driver.Until(
        [&] {
            if (runOver) return !endScreenOpen();
            game::AdModeManager* ad = game::AdModeManager::Instance();
            if (!ad) return false;
            fights.Watch(*ad, world.clock().time, out);
            const game::QuestStatus s = ad->QuestStatus();
            if (s != game::QuestStatus::clear && s != game::QuestStatus::over) return false;
            result = s;
            runOver = true;
            // The run's runes, read before the end screen empties the in-battle display.
            game::UIManager* ui = game::UIManager::Instance();
            game::RuneModal* modal = ui ? ui->runeModal.Get() : nullptr;
            if (const game::RuneInBattlePosManger* slots =
                    modal ? modal->runeInBattlePosManger.Get() : nullptr)
                gained = static_cast<int>(slots->runeGotList.size());
            if (game::PlayerManager* pm = game::PlayerManager::Instance())
                granted = static_cast<int>(pm->gotRuneInBattle.size()) - gained;
            return !endScreenOpen();
        },
        options.maxSeconds);
    const char* text = !runOver                             ? "time limit"
                       : result == game::QuestStatus::clear ? "clear"
                                                            : "over";
    std::snprintf(line, sizeof line, "run: %s, %d rooms cleared, %.2f s\n", text, fights.cleared,
                  world.clock().time);
    out << line;
    if (runOver) {
        std::snprintf(line, sizeof line,
                      "runes: %d gained, %d granted from the loadout, %d saved before, %d after\n",
                      gained, granted, savedBefore, savedRunes());
        out << line;
    }
    return ended ? 0 : 1;
}

}  // namespace game
