#include "testbed/run/GameRun.h"

#include "testbed/adventure/FightLog.h"
#include "testbed/run/SavedRunes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/SimId.h"
#include "game/lobby/LobbyManager.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/runes/RuneInBattlePosManger.h"
#include "game/runes/RuneManager.h"
#include "game/runes/RuneModal.h"
#include "game/runes/RuneNpcList.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "platform/loop/HeadlessDriver.h"
#include "testbed/run/RunJson.h"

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

std::vector<std::string> SavedLoadout(const std::string& file);

// One run, watched frame by frame from the lobby's first frame to its return.
struct RunWatch {
    enum class Phase { lobby, adventure, ended, back };
    Phase phase = Phase::lobby;
    std::string hero = "none", companions = "none";
    int gained = 0, savedBefore = 0;
    std::string saveFile;  // the run's hero's rune save
    std::vector<std::string> companionList, loadoutBefore;
    bool won = false;
    FightLog fights;
    game::RunRecord record;  // the progression manager's, as the run ended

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
                        for (const std::string* n : {&a, &b})
                            if (!n->empty()) companionList.push_back(*n);
                    }
                    // The save is read from disk at both ends: the lobby the run returns to
                    // picks the next hero at once, and the rune manager follows that hero.
                    if (game::RuneManager* rm = game::RuneManager::Instance())
                        saveFile = rm->filePath;
                    savedBefore = SavedRunes(saveFile);
                    loadoutBefore = SavedLoadout(saveFile);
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
                    record = ad->record;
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

namespace {

std::vector<std::string> SavedLoadout(const std::string& file) {
    std::vector<std::string> names;
    std::string text, why;
    game::RuneNpcList l;
    if (file.empty() || !platform::Files::ReadAllText(file, text) ||
        game::RuneNpcList::FromJson(text, l, why) == game::RuneNpcList::ReadResult::bad)
        return names;
    for (int s = 0; s < game::RuneNpcList::kSlots; ++s)
        if (l.Slot(s).name != game::RuneName::none)
            names.emplace_back(game::NameOf(l.Slot(s).name));
    return names;
}

std::vector<std::string> ChildNames(const platform::Ref<platform::Node>& group) {
    std::vector<std::string> names;
    if (const platform::Node* g = group.Get())
        for (const platform::Node* c : g->children()) names.push_back(c->gameObject().name());
    return names;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

bool Has(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}

// The fixed picks against the lobby just loaded; "" when every name is a lobby unit.
std::string CheckPicks(const platform::World& world, const GameRunOptions& o) {
    const game::LobbyManager* lobby = nullptr;
    for (const platform::GameObject* g : world.objects())
        if (g && !lobby) lobby = g->GetComponent<game::LobbyManager>();
    if (!lobby) return "the lobby scene has no lobby controller";
    const std::vector<std::string> heroes = ChildNames(lobby->HeroGroup);
    const std::vector<std::string> mates = ChildNames(lobby->friendsGroup);
    if (!o.hero.empty() && !Has(heroes, o.hero))
        return "--hero: no hero \"" + o.hero + "\" in the lobby (" + Listed(heroes) + ")";
    for (const std::string& c : o.companions)
        if (!Has(mates, c))
            return "--companions: no companion \"" + c + "\" in the lobby (" + Listed(mates) + ")";
    return "";
}

// Every hero kind of the catalog starts from the loadout in folder; false when a file could
// not be written.
bool PlaceLoadout(const std::string& folder, const std::string& text) {
    const game::GameManager* gm = game::GameManager::Instance();
    const game::GameConf* conf = gm ? gm->GameConf() : nullptr;
    if (!conf) return false;
    if (!platform::Files::CreateDirectory(folder + "/Rune")) return false;
    for (const game::TemplateRef& t : conf->heroList)
        if (const platform::GameObject* o = t.Get())
            if (const game::UnitBace* u = o->GetComponent<game::UnitBace>())
                if (!platform::Files::WriteAllText(
                        folder + "/Rune/Rune" + game::NameOf(u->unitName) + ".json", text))
                    return false;
    return true;
}

// A new empty folder under parent for one run; "" when none could be made.
std::string NewRunFolder(const std::string& parent, uint64_t seed) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(parent, ec);
    for (int n = 0; n < 10000; ++n) {
        const fs::path p =
            fs::path(parent) / ("riftrooms-run-" + std::to_string(seed) + "-" + std::to_string(n));
        if (fs::create_directory(p, ec)) return p.string();
        if (ec) return "";
    }
    return "";
}

}  // namespace

int RunGames(const GameRunOptions& options, std::ostream& out, GameRunStats* stats,
             std::ostream* err) {
    namespace fs = std::filesystem;
    std::ostringstream discarded;  // the room lines, when JSON lines are printed instead
    std::ostream& roomLines = options.json ? discarded : out;
    bool timedOut = false;
    bool replayReported = false;  // one line for a data folder that takes no replays
    const bool ownFolders = !options.loadoutText.empty();
    const std::string dataDir = ownFolders ? platform::Files::PersistentDataPath() : "";
    std::error_code ec;
    const std::string folderParent = !ownFolders ? ""
                                     : options.runFolderParent.empty()
                                         ? fs::temp_directory_path(ec).string()
                                         : options.runFolderParent;
    for (int k = 1; k <= options.runs; ++k) {
        const uint64_t seed = options.seed + static_cast<uint64_t>(k - 1);
        std::string runFolder;
        if (ownFolders) {
            runFolder = NewRunFolder(folderParent, seed);
            if (runFolder.empty()) {
                if (err) *err << "riftrooms: cannot make a run folder in " << folderParent << "\n";
                return 4;
            }
            platform::Files::SetPersistentDataPath(runFolder);
        }
        // The run's folder goes, whatever way the run ends.
        struct FolderGuard {
            std::string folder, restore;
            ~FolderGuard() {
                if (folder.empty()) return;
                std::error_code e;
                fs::remove_all(folder, e);
                platform::Files::SetPersistentDataPath(restore);
            }
        } guard{runFolder, dataDir};

        platform::World world;
        platform::HeadlessDriver driver(world, seed);
        platform::Assets::EnsureDefaultContent();
        world.LoadScene(0);
        if (!options.hero.empty() || options.companionsFixed) {
            const std::string why = CheckPicks(world, options);
            if (!why.empty()) {
                if (err) *err << "riftrooms: " << why << "\n";
                return kUnknownLobbyPick;
            }
            if (game::PlayerManager* pm = game::PlayerManager::Instance()) {
                pm->autoHeroName = options.hero;
                pm->companionsFixed = options.companionsFixed;
                pm->autoCompanionNames = options.companions;
            }
        }
        if (ownFolders && !PlaceLoadout(runFolder, options.loadoutText)) {
            if (err) *err << "riftrooms: cannot write the loadout into " << runFolder << "\n";
            return 4;
        }
        // Every run leaves its replay in the data folder, from the lobby's first frame.
        std::string replayWhy;
        if (!game::StartRunRecording(world, seed, game::kBuildId, false, replayWhy) && err &&
            !replayReported) {
            *err << "riftrooms: the run is not recorded: " << replayWhy << "\n";
            replayReported = true;
        }
        RunWatch w;
        const bool back =
            driver.Until([&] { return w.Step(world, roomLines); }, options.maxSeconds);
        if (game::ReplayRecorder* rec = world.FindSystem<game::ReplayRecorder>()) rec->Finish();
        if (!back)  // stopped mid-run: the record as far as it got
            if (const game::AdModeManager* ad = game::AdModeManager::Instance())
                w.record = ad->record;
        const int kept = back ? SavedRunes(w.saveFile) - w.savedBefore : 0;
        const char* result = !back ? "time limit" : w.won ? "clear" : "over";
        if (options.json) {
            RunSummary r;
            r.seed = seed;
            r.hero = w.hero;
            r.companions = w.companionList;
            r.loadout = w.loadoutBefore;
            r.result = result;
            r.gameSeconds = world.clock().time;
            r.gained = w.gained;
            r.kept = kept > 0 ? kept : 0;
            game::SimId sim;
            sim.contentHash = options.contentHash;
            out << RunJsonLine(sim, r, w.record) << "\n";
        } else {
            char line[320];
            std::snprintf(line, sizeof line,
                          "run %d: hero %s, companions %s, rooms %d/%d, %s, %.2f s game time, "
                          "runes gained %d, kept %d, seed %llu\n",
                          k, w.hero.c_str(), w.companions.c_str(), w.fights.cleared, kRoomsToWin,
                          result, world.clock().time, w.gained, kept > 0 ? kept : 0,
                          static_cast<unsigned long long>(seed));
            out << line;
        }
        if (stats) {
            stats->gameSeconds += world.clock().time;
            stats->frames += world.clock().frameCount;
            stats->fixedSteps +=
                std::lround(world.clock().fixedTime / platform::Time::kFixedDeltaTime);
            stats->sceneLoads += world.sceneLoadCount();
        }
        if (!back) {
            // A sweep's block must hold every seed it was given: with JSON lines the stalled
            // run is one record among the others and the rest are still played.
            if (!options.json) return 1;
            timedOut = true;
        }
    }
    return timedOut ? 1 : 0;
}

}  // namespace testbed
