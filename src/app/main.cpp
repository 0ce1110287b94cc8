// The one executable: the windowed game and the headless runner.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/AdventureRun.h"
#include "app/Options.h"
#include "game/frame/Settings.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "testbed/arena/Arena.h"
#include "testbed/demo/PhysicsNavDemo.h"
#include "testbed/scenario/ScenarioRunner.h"

#ifdef RIFTROOMS_HAS_WINDOW
#include "render/RunWindow.h"
#include "testbed/demo/RenderDemo.h"
#endif

namespace {

int RunHeadless(const app::Options& o) {
    if (o.demo == "physics-nav") {
        platform::RunPhysicsNavDemo(std::cout);
        return 0;
    }
    if (!o.demo.empty()) {
        std::cerr << "riftrooms: the " << o.demo << " demo needs a window\n";
        return 2;
    }
    if (!o.scene.empty()) {
        std::cerr << "riftrooms: --scene shows a scene in the window; headless, use --arena "
                     "or --scenario\n";
        return 2;
    }
    int worst = 0;
    if (o.adventure) {
        // A lost run is a result, not an error: only a run the time limit stopped fails.
        for (int run = 0; run < o.runs; ++run) {
            app::AdventureOptions a;
            a.seed = o.seed + static_cast<uint64_t>(run);
            if (o.runs > 1) std::cout << "run " << run + 1 << " (seed " << a.seed << ")\n";
            const int rc = app::RunAdventure(a, std::cout);
            if (rc > worst) worst = rc;
        }
        return worst;
    }
    // Without --adventure the headless self-test is the arena: the knight on auto battle
    // against waves, one line per wave.
    for (int run = 0; run < o.runs; ++run) {
        game::ArenaOptions a;
        a.seed = o.seed + static_cast<uint64_t>(run);
        a.waves = o.waves;
        a.kinds = o.kinds;
        a.hero = o.hero;
        if (o.runs > 1) std::cout << "run " << run + 1 << " (seed " << a.seed << ")\n";
        int rc = game::RunArena(a, std::cout);
        if (rc > worst) worst = rc;
    }
    return worst;
}

#ifdef RIFTROOMS_HAS_WINDOW
int RunWindowed(const app::Options& o) {
    platform::World world;
    platform::Random::InitState(o.seed);
    // The player's settings belong to the window; headless runs keep the defaults so a seed
    // gives the same run on every machine.
    game::Settings::LoadCurrent();
    render::WindowOptions w;
    w.title = "Riftrooms";
    w.screenshotFile = o.screenshot;
    w.screenshotAt = o.screenshotAt;
    if (o.demo == "render") {
        render::BuildRenderDemo(world);
    } else if (o.demo == "physics-nav") {
        std::cerr << "riftrooms: the physics-nav demo is headless (add --headless)\n";
        return 2;
    } else if (o.adventure) {
        app::SetupAdventure(world);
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
            std::cerr << "riftrooms: " << error << "\n";
            // A wrong --kinds or --hero is the command line's fault; anything else the scene's.
            return error.rfind("--", 0) == 0 ? 2 : 3;
        }
    } else {
        // The game itself: the lobby, both auto modes on until the player touches.
        world.LoadScene(0);
    }
    return render::RunWindow(world, w);
}
#endif

int Run(const app::Options& o) {
    if (!o.dataDir.empty()) platform::Files::SetPersistentDataPath(o.dataDir);
    if (!o.scenario.empty())
        return game::RunScenarioFile(o.scenario, o.seed, std::cout, std::cerr);
    platform::Assets::EnsureDefaultContent();
#ifdef RIFTROOMS_HAS_WINDOW
    if (!o.headless) {
        if (render::CanOpenWindow()) return RunWindowed(o);
        std::cout << "riftrooms: no display, running headless\n";
    }
#endif
    return RunHeadless(o);
}

}  // namespace

int main(int argc, char** argv) {
    app::Options o = app::ParseOptions(argc, argv);
    if (!o.error.empty()) {
        std::cerr << "riftrooms: " << o.error << "\n" << app::UsageText();
        return 2;
    }
    if (o.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (!o.demo.empty() && o.demo != "physics-nav" && o.demo != "render") {
        std::cerr << "riftrooms: unknown demo \"" << o.demo << "\" (physics-nav, render)\n";
        return 2;
    }
    try {
        return Run(o);
    } catch (const platform::ContentError& e) {
        std::cerr << "riftrooms: bad content: " << e.what() << "\n";
        return 3;
    }
}
