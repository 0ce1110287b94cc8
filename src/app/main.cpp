// The one executable: the windowed game and the headless runner.
//
// Exit status, the same for every way to run (the README lists it):
//   0  the run finished (arena waves cleared, an adventure played to its end, the scenario
//      ran through, the window closed)
//   1  the run itself failed: the knight fell in the arena, a time limit stopped the run
//   2  bad command line (unknown flag or value, unknown scene or demo)
//   3  bad content or a malformed scenario file (the message names the file and field)
//   4  a file or folder could not be read or written (scenario file, screenshot, data dir)
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Options.h"
#include "game/frame/Settings.h"
#include "game/frame/SimId.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/StateHashes.h"
#include "game/runes/RuneNpcList.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "platform/loop/HeadlessDriver.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/text/Lang.h"
#include "platform/text/PseudoLang.h"
#include "platform/view/Screen.h"
#include "testbed/adventure/AdventureRun.h"
#include "testbed/arena/Arena.h"
#include "testbed/demo/PhysicsNavDemo.h"
#include "testbed/run/GameRun.h"
#include "testbed/scenario/ScenarioRunner.h"

#ifdef RIFTROOMS_HAS_WINDOW
#include "render/RunWindow.h"
#include "render/SystemLocale.h"
#include "testbed/demo/ModelGallery.h"
#include "testbed/demo/RenderDemo.h"
#endif

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kBadContent = 3;
constexpr int kIoFailure = 4;

// Seconds a content scene runs when there is no window to show it in.
constexpr float kHeadlessSceneSeconds = 10;

/// The content scenes that --scene accepts, sorted.
std::vector<std::string> SceneNames() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path dir = fs::path(platform::Assets::DefaultContentDir()) / "scenes";
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".json" &&
            platform::Assets::Get().Scene(it->path().stem().string()))
            names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

// A content scene without a window runs its own components for a while.
int RunSceneHeadless(const app::Options& o) {
    platform::World world;
    platform::HeadlessDriver driver(world, o.seed);
    world.LoadScene(o.scene);
    driver.GameSeconds(kHeadlessSceneSeconds);
    std::cout << "scene " << o.scene << ": ran " << kHeadlessSceneSeconds << " s headless, "
              << world.objects().size() << " objects\n";
    return 0;
}

// A fresh folder for a replay's data (its rune saves and what the run writes), removed
// when the replay is done: playing a replay never touches the player's own saves.
struct ScratchDataFolder {
    std::string path, restore;
    bool Make() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) return false;
        for (int n = 0; n < 10000 && path.empty(); ++n) {
            const fs::path p =
                base / ("riftrooms-replay-" + std::to_string(::getpid()) + "-" + std::to_string(n));
            if (fs::create_directory(p, ec)) path = p.string();
            if (ec) return false;
        }
        if (path.empty()) return false;
        restore = platform::Files::PersistentDataPath();
        platform::Files::SetPersistentDataPath(path);
        return true;
    }
    ~ScratchDataFolder() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        platform::Files::SetPersistentDataPath(restore);
    }
};

// Reads a replay for playing; an exit status when it cannot be played (the message said).
int OpenReplay(const std::string& file, game::ReplayData& data) {
    std::string why, note;
    switch (game::LoadReplay(file, data, why, note)) {
        case game::ReplayLoad::ok: break;
        case game::ReplayLoad::unreadable:
            std::cerr << "riftrooms: replay " << file << ": " << why << "\n";
            return kIoFailure;
        case game::ReplayLoad::malformed:
            std::cerr << "riftrooms: replay " << file << ": damaged or not a replay: " << why
                      << "\n";
            return kBadContent;
        case game::ReplayLoad::refused:
            std::cerr << "riftrooms: replay " << file << " refused: " << why << "\n";
            return kBadContent;
    }
    if (!note.empty()) std::cout << "replay " << file << ": " << note << "\n";
    return 0;
}

// --verify-replay: the recorded run played again headless, every recorded hash checked.
int VerifyReplay(const app::Options& o) {
    game::ReplayData data;
    if (const int rc = OpenReplay(o.verifyReplay, data)) return rc;
    ScratchDataFolder folder;
    if (!folder.Make()) {
        std::cerr << "riftrooms: cannot make a data folder to replay in\n";
        return kIoFailure;
    }
    platform::World world;
    world.SetDrawn(false);
    game::ReplayPlayer player(world, data);
    std::string why;
    if (!player.Begin(why)) {
        std::cerr << "riftrooms: replay " << o.verifyReplay << ": " << why << "\n";
        return kIoFailure;
    }
    while (!player.mismatch().found && player.StepFrame()) {}
    const bool ok = player.Finish();
    if (!ok) {
        std::cout << "replay " << o.verifyReplay << ": differs at " << player.mismatch().Text()
                  << "\n";
        return 1;
    }
    std::cout << "replay " << o.verifyReplay << ": " << player.frameCount() << " frames, "
              << player.checkedCount() << " checkpoints match"
              << (data.ended ? ", the run's end included" : "; the run is unfinished")
              << (data.tornTail ? " (a torn last write was dropped)" : "") << "\n";
    if (data.ended) {
        std::cout << "final hashes:";
        char hex[24];
        for (int i = 0; i < data.end.parts; ++i) {
            std::snprintf(hex, sizeof hex, "%016llx",
                          static_cast<unsigned long long>(data.end.hash[i]));
            std::cout << " " << game::StatePartName(i) << " " << hex;
        }
        std::cout << "\n";
    }
    return 0;
}

int RunHeadless(const app::Options& o) {
    if (!o.replay.empty()) {
        std::cerr << "riftrooms: --replay shows a replay in the window (--verify-replay checks "
                     "one headless)\n";
        return kBadCommandLine;
    }
    if (o.demo == "physics-nav") {
        platform::RunPhysicsNavDemo(std::cout);
        return 0;
    }
    if (!o.demo.empty()) {
        std::cerr << "riftrooms: the " << o.demo << " demo needs a window\n";
        return kBadCommandLine;
    }
    if (!o.scene.empty()) return RunSceneHeadless(o);
    int worst = 0;
    if (o.adventure) {
        // A lost run is a result, not an error: only a run the time limit stopped fails.
        for (int run = 0; run < o.runs; ++run) {
            game::AdventureOptions a;
            a.seed = o.seed + static_cast<uint64_t>(run);
            if (o.runs > 1) std::cout << "run " << run + 1 << " (seed " << a.seed << ")\n";
            const int rc = game::RunAdventure(a, std::cout);
            if (rc > worst) worst = rc;
        }
        return worst;
    }
    if (!o.arena) {
        // The game itself: full-auto runs from the lobby and back, a summary line each.
        testbed::GameRunOptions g;
        g.seed = o.seed;
        g.runs = o.runs;
        g.json = o.json;
        g.hero = o.hero;
        g.companionsFixed = o.companionsFixed;
        g.companions = o.companions;
        g.runFolderParent = o.dataDir;
        if (!o.loadout.empty()) {
            std::string why;
            if (!platform::Files::ReadAllText(o.loadout, g.loadoutText)) {
                std::cerr << "riftrooms: --loadout " << o.loadout << ": cannot be read\n";
                return kIoFailure;
            }
            game::RuneNpcList l;
            if (game::RuneNpcList::FromJson(g.loadoutText, l, why) ==
                game::RuneNpcList::ReadResult::bad) {
                std::cerr << "riftrooms: bad content: " << o.loadout << ": " << why << "\n";
                return kBadContent;
            }
        }
        if (o.json) {
            game::SimId id;
            std::string why;
            if (!game::ComputeSimId(platform::Assets::DefaultContentDir(), id, why)) {
                std::cerr << "riftrooms: " << why << "\n";
                return kIoFailure;
            }
            g.contentHash = id.contentHash;
        }
        return testbed::RunGames(g, std::cout, nullptr, &std::cerr);
    }
    // The arena: the knight on auto battle against waves, one line per wave.
    for (int run = 0; run < o.runs; ++run) {
        game::ArenaOptions a;
        a.seed = o.seed + static_cast<uint64_t>(run);
        a.waves = o.waves;
        a.kinds = o.kinds;
        a.hero = o.hero;
        if (o.runs > 1) std::cout << "run " << run + 1 << " (seed " << a.seed << ")\n";
        int rc = game::RunArena(a, std::cout, std::cerr);
        if (rc > worst) worst = rc;
    }
    return worst;
}

#ifdef RIFTROOMS_HAS_WINDOW
int RunWindowed(const app::Options& o) {
    platform::World world;
    platform::Random::InitState(o.seed);
    // A phone names the app's data folder itself (--data-dir still wins).
    render::UseSystemDataPath();
    // The player's settings belong to the window; headless runs keep the defaults so a seed
    // gives the same run on every machine.
    game::Settings::LoadCurrent();
    if (game::Settings::Current().language.empty()) {
        // The first start speaks the system's language when there is a catalogue for it.
        game::Settings::Current().language =
            game::Settings::LanguageForLocales(render::SystemLocales());
        game::Settings::Apply(game::Settings::Current());
    }
    render::WindowOptions w;
    w.title = "Riftrooms";
    w.screenshotFile = o.screenshot;
    w.screenshotAt = o.screenshotAt;
    w.width = o.width;
    w.height = o.height;
    w.forceGles = o.gles;
    if (o.demo == "render") {
        render::BuildRenderDemo(world);
    } else if (o.demo == "models") {
        render::BuildMonsterCrowd(world, 50);
    } else if (o.demo.rfind("model:", 0) == 0) {
        // model:NAME[:STATE]
        std::string rest = o.demo.substr(6), state = "idle";
        if (auto colon = rest.find(':'); colon != std::string::npos) {
            state = rest.substr(colon + 1);
            rest.resize(colon);
        }
        if (!render::BuildModelShowcase(world, rest, state)) {
            std::cerr << "riftrooms: no model named \"" << rest << "\"\n";
            return kBadCommandLine;
        }
    } else if (o.demo == "physics-nav") {
        std::cerr << "riftrooms: the physics-nav demo is headless (add --headless)\n";
        return kBadCommandLine;
    } else if (o.adventure) {
        game::SetupAdventure(world);
    } else if (!o.scene.empty()) {
        world.LoadScene(o.scene);
    } else if (o.arena) {
        game::ArenaOptions a;
        a.seed = o.seed;
        a.waves = o.waves;
        a.kinds = o.kinds;
        a.hero = o.hero;
        std::string error;
        if (!game::SetupArena(world, a, &error)) {
            // A wrong --kinds or --hero is the command line's fault; anything else the scene's.
            if (error.rfind("--", 0) == 0) {
                std::cerr << "riftrooms: " << error << "\n";
                return kBadCommandLine;
            }
            std::cerr << "riftrooms: bad content: " << error << "\n";
            return kBadContent;
        }
    } else {
        // The game itself: the lobby, both auto modes on until the player touches. Escape
        // pauses the game here; the window's close button quits. A first start shows the
        // how-to screen over the lobby until a tap (--skip-intro leaves it out).
        game::Settings::SetHowToWanted(!o.skipIntro);
        world.LoadScene(0);
        w.escapeQuits = false;
    }
    return render::RunWindow(world, w);
}
#endif

// Flags that only runs from the lobby read: named when another way to run was asked for.
const char* LobbyOnlyFlag(const app::Options& o) {
    if (o.json) return "--json";
    if (o.companionsFixed) return "--companions";
    if (!o.loadout.empty()) return "--loadout";
    return nullptr;
}

int Run(const app::Options& o) {
    if (o.simId) {
        game::SimId id;
        std::string why;
        if (!game::ComputeSimId(platform::Assets::DefaultContentDir(), id, why)) {
            std::cerr << "riftrooms: " << why << "\n";
            return kIoFailure;
        }
        std::cout << id.Text();
        return 0;
    }
    if (const char* flag = LobbyOnlyFlag(o);
        flag &&
        (o.arena || o.adventure || !o.scenario.empty() || !o.scene.empty() || !o.demo.empty())) {
        std::cerr << "riftrooms: " << flag
                  << " applies to runs from the lobby, not to --arena, --adventure, "
                     "--scenario, --scene or --demo\n";
        return kBadCommandLine;
    }
    // Set before anything lays a canvas out; a phone's window replaces it with the system's.
    platform::Screen::SetSafeAreaInsets(
        {o.safeArea[0], o.safeArea[1], o.safeArea[2], o.safeArea[3]});
    if (!o.dataDir.empty()) {
        std::string why;
        if (!platform::Files::UsableDirectory(o.dataDir, why)) {
            std::cerr << "riftrooms: --data-dir " << o.dataDir << ": " << why << "\n";
            return kIoFailure;
        }
        platform::Files::SetPersistentDataPath(o.dataDir);
    }
    if (!o.bakeNav.empty()) {
        // Baking starts from nothing: every mesh comes from Recast and lands in the folder.
        if (!platform::Files::CreateDirectory(o.bakeNav)) {
            std::cerr << "riftrooms: --bake-nav " << o.bakeNav << ": cannot create the folder\n";
            return kIoFailure;
        }
        platform::NavMeshCache::SetBakedFolder(o.bakeNav);
        platform::NavMeshCache::SetBakeOutput(o.bakeNav);
    }
    if (!o.lang.empty()) {
        platform::Assets::EnsureDefaultContent();
        if (o.lang == platform::PseudoLang::kCode) platform::PseudoLang::Ensure();
        if (!game::Settings::SetLanguageOverride(o.lang)) {
            std::cerr << "riftrooms: --lang " << o.lang << ": no such language ("
                      << Joined(platform::Lang::Available()) << ")\n";
            return kBadCommandLine;
        }
        platform::Lang::SetCurrent(o.lang);
    }
    if (!o.scenario.empty()) return game::RunScenarioFile(o.scenario, o.seed, std::cout, std::cerr);
    platform::Assets::EnsureDefaultContent();
    if (!o.scene.empty() && !platform::Assets::Get().Scene(o.scene)) {
        std::cerr << "riftrooms: unknown scene \"" << o.scene << "\" (" << Joined(SceneNames())
                  << ")\n";
        return kBadCommandLine;
    }
    if (!o.verifyReplay.empty()) return VerifyReplay(o);
#ifdef RIFTROOMS_HAS_WINDOW
    if (!o.headless) {
        const char* flag = LobbyOnlyFlag(o);
        if (!flag && !o.arena && !o.hero.empty()) flag = "--hero";  // the lobby's window picks
        if (flag && render::CanOpenWindow()) {
            std::cerr << "riftrooms: " << flag << " is for headless runs (add --headless)\n";
            return kBadCommandLine;
        }
        if (render::CanOpenWindow()) return RunWindowed(o);
        std::cout << "riftrooms: no display, running headless\n";
    }
#endif
    return RunHeadless(o);
}

}  // namespace

#ifdef RIFTROOMS_MAIN_LIBRARY
// The game as the shared library libmain.so: SDL's Android activity loads it and calls
// SDL_main (C linkage) in place of main.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv);
#define RIFTROOMS_ENTRY SDL_main
#else
#define RIFTROOMS_ENTRY main
#endif

int RIFTROOMS_ENTRY(int argc, char** argv) {
    // A file-size limit (ulimit -f) would kill the process at the first save with no word;
    // ignored, the write fails with EFBIG and the save reports it like a full disk.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    app::Options o = app::ParseOptions(argc, argv);
    if (!o.error.empty()) {
        std::cerr << "riftrooms: " << o.error << "\n" << app::UsageText();
        return kBadCommandLine;
    }
    if (o.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (!o.demo.empty() && o.demo != "physics-nav" && o.demo != "render" && o.demo != "models" &&
        o.demo.rfind("model:", 0) != 0) {
        std::cerr << "riftrooms: unknown demo \"" << o.demo
                  << "\" (physics-nav, render, models, model:NAME[:STATE])\n";
        return kBadCommandLine;
    }
    try {
        return Run(o);
    } catch (const platform::ContentError& e) {
        std::cerr << "riftrooms: bad content: " << e.what() << "\n";
        return kBadContent;
    }
}
