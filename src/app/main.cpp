// The one executable: the windowed game and the headless runner.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/Options.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/files/Files.h"

#if __has_include("platform/demo/PhysicsNavDemo.h")
#include "platform/demo/PhysicsNavDemo.h"
#define RIFTROOMS_HAS_PHYSICS_DEMO 1
#endif
#if __has_include("game/ai/Arena.h")
#include "game/ai/Arena.h"
#define RIFTROOMS_HAS_ARENA 1
#endif
#if __has_include("game/scenario/ScenarioRunner.h")
#include "game/scenario/ScenarioRunner.h"
#define RIFTROOMS_HAS_SCENARIO 1
#endif

namespace {

int RunHeadlessDefault(const app::Options& o) {
#ifdef RIFTROOMS_HAS_ARENA
    game::ArenaOptions a;
    a.seed = o.seed;
    a.waves = o.waves;
    return game::RunArena(a, std::cout);
#elif defined(RIFTROOMS_HAS_PHYSICS_DEMO)
    std::cout << "riftrooms: the game is not assembled yet; running the platform demo\n";
    platform::RunPhysicsNavDemo(std::cout);
    return 0;
#else
    std::cerr << "riftrooms: nothing to run headless in this build\n";
    return 1;
#endif
}

int Run(const app::Options& o) {
    if (!o.dataDir.empty()) platform::Files::SetPersistentDataPath(o.dataDir);
    platform::Assets::EnsureDefaultContent();

    if (!o.scenario.empty()) {
#ifdef RIFTROOMS_HAS_SCENARIO
        return game::RunScenarioFile(o.scenario, o.seed, std::cout, std::cerr);
#else
        std::cerr << "riftrooms: scenarios are not available in this build\n";
        return 1;
#endif
    }
    if (o.demo == "physics-nav") {
#ifdef RIFTROOMS_HAS_PHYSICS_DEMO
        platform::RunPhysicsNavDemo(std::cout);
        return 0;
#endif
    }
    if (!o.demo.empty() && o.demo != "physics-nav" && o.demo != "render") {
        std::cerr << "riftrooms: unknown demo \"" << o.demo << "\" (physics-nav, render)\n";
        return 2;
    }
    return RunHeadlessDefault(o);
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
    try {
        return Run(o);
    } catch (const platform::ContentError& e) {
        std::cerr << "riftrooms: bad content: " << e.what() << "\n";
        return 3;
    }
}
