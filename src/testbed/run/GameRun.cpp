#include "testbed/run/GameRun.h"

#include "testbed/adventure/FightLog.h"
#include "testbed/run/SavedRunes.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/control/PlayerManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/runes/RuneInBattlePosManger.h"
#include "game/runes/RuneManager.h"
#include "game/runes/RuneModal.h"
#include "game/runes/RuneNpcList.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "platform/loop/HeadlessDriver.h"

namespace testbed {

namespace {

constexpr int kRoomsToWin = 8;

int RunesGained() {
    game::UIManager* ui = game::UIManager::Instance();
    game::RuneModal* m = ui ? ui->runeModal.Get() : nullptr;
    game::RuneInBattlePosManger* p = m ? m->runeInBattlePosManger.Get() : nullptr;
    return p ? static_cast<int>(p->runeGotList.size()) : 0;
}

std::string NameOr(const game::TemplateRef& t, const char* none) {
    return t ? t->name() : std::string(none);
}

// One run, watched frame by frame from the lobby's first frame to its return.
struct RunWatch {
    enum class Phase { lobby, adventure, ended, back };
    Phase phase = Phase::lobby;
    std::string hero = "none", companions = "none";
    int gained = 0, savedBefore = 0;
    std::string saveFile;  // the run's hero's rune save
    bool won = false;
    FightLog fights;

    // True once the lobby is back after the run.
    bool Step(platform::World& world, std::ostream& out) {
        game::AdModeManager* ad = game::AdModeManager::Instance();
        game::LobbyManager* lobby = game::LobbyManager::Instance();
        switch (phase) {
            case Phase::lobby:
                if (ad && !lobby) {
                    // Through the portal: the lobby's choice is what the adventure plays with.
                    if (game::PlayerManager* pm = game::PlayerManager::Instance()) {
                        hero = NameOr(pm->heroPrafe, "none");
                        const std::string a = NameOr(pm->friendPrafe1, "");
                        const std::string b = NameOr(pm->friendPrafe2, "");
                        companions = a.empty() && b.empty() ? "none"
                                     : a.empty()            ? b
                                     : b.empty()            ? a
                                                            : a + " and " + b;
                    }
                    // The save is read from disk at both ends: the lobby the run returns to
                    // picks the next hero at once, and the rune manager follows that hero.
                    if (game::RuneManager* rm = game::RuneManager::Instance())
                        saveFile = rm->filePath;
                    savedBefore = SavedRunes(saveFile);
                    phase = Phase::adventure;
                }
                return false;
            case Phase::adventure: {
                if (!ad) return false;
                fights.Watch(*ad, world.clock().time, out);
                // Counted as the run goes, so a run the time limit stops still says what it
                // gained in the rooms it fought.
                gained = RunesGained();
                const game::QuestStatus s = ad->QuestStatus();
                if (s == game::QuestStatus::clear || s == game::QuestStatus::over) {
                    won = s == game::QuestStatus::clear;
                    phase = Phase::ended;
                }
                return false;
            }
            case Phase::ended:
                if (lobby) phase = Phase::back;
                return phase == Phase::back;
            case Phase::back: return true;
        }
        return true;
    }
};

}  // namespace

int RunGames(const GameRunOptions& options, std::ostream& out, GameRunStats* stats) {
    for (int k = 1; k <= options.runs; ++k) {
        const uint64_t seed = options.seed + static_cast<uint64_t>(k - 1);
        platform::World world;
        platform::HeadlessDriver driver(world, seed);
        platform::Assets::EnsureDefaultContent();
        world.LoadScene(0);
        RunWatch w;
        const bool back = driver.Until([&] { return w.Step(world, out); }, options.maxSeconds);
        const int kept = back ? SavedRunes(w.saveFile) - w.savedBefore : 0;
        char line[320];
        std::snprintf(
            line, sizeof line,
            "run %d: hero %s, companions %s, rooms %d/%d, %s, %.2f s game time, runes gained %d, "
            "kept %d, seed %llu\n",
            k, w.hero.c_str(), w.companions.c_str(), w.fights.cleared, kRoomsToWin,
            !back   ? "time limit"
            : w.won ? "clear"
                    : "over",
            world.clock().time, w.gained, kept > 0 ? kept : 0,
            static_cast<unsigned long long>(seed));
        out << line;
        if (stats) {
            stats->gameSeconds += world.clock().time;
            stats->frames += world.clock().frameCount;
        }
        if (!back) return 1;
    }
    return 0;
}

}  // namespace testbed
