#include "testbed/adventure/AdventureRun.h"

#include <cstdio>
#include <ostream>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/control/PlayerManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"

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

    int seenFights = 0;       // fights started so far (roomLvTotal as last seen)
    bool fightOpen = false;
    double fightStart = 0;
    int fightMonsters = 0;
    int cleared = 0;
    char line[160];
    auto hero = [] {
        game::PlayerManager* pm = game::PlayerManager::Instance();
        return pm ? pm->Hero() : nullptr;
    };
    auto closeFight = [&](bool won) {
        game::UnitBace* h = hero();
        std::snprintf(line, sizeof line, "room %d: %d monsters, %.2f s, hero HP %d/%d\n", seenFights, fightMonsters,
                      world.clock().time - fightStart, h ? (h->hp > 0 ? h->hp : 0) : 0, h ? h->hpMax : 0);
        out << line;
        if (won) ++cleared;
        fightOpen = false;
    };
    const bool ended = driver.Until(
        [&] {
            game::AdModeManager* ad = game::AdModeManager::Instance();
            if (!ad) return false;
            if (ad->roomLvTotal > seenFights) {
                if (fightOpen) closeFight(true);
                seenFights = ad->roomLvTotal;
                fightOpen = true;
                fightStart = world.clock().time;
                game::AdSceneManager* sm = game::AdSceneManager::Instance();
                fightMonsters = sm ? sm->lastWaveSize : 0;
            }
            const game::QuestStatus s = ad->QuestStatus();
            if (fightOpen && s != game::QuestStatus::battle) closeFight(s != game::QuestStatus::over);
            return s == game::QuestStatus::clear || s == game::QuestStatus::over;
        },
        options.maxSeconds);
    game::AdModeManager* ad = game::AdModeManager::Instance();
    const char* result = !ended ? "time limit" : ad && ad->QuestStatus() == game::QuestStatus::clear ? "clear" : "over";
    std::snprintf(line, sizeof line, "run: %s, %d rooms cleared, %.2f s\n", result, cleared, world.clock().time);
    out << line;
    return ended ? 0 : 1;
}

}  // namespace game
