#pragma once
// Command line of the one executable. Parse never exits; it reports errors in `error`.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    bool skipIntro = false;  // window: no first-start how-to screen
    uint64_t seed = 1;
    int runs = 1;
    std::string dataDir;
    std::string screenshot;
    float screenshotAt = 1.0f;
    int width = 1280;  // window size in pixels (--size WxH)
    int height = 720;
    std::string scene;  // a content scene to show in the window ("arena", "knight_test")
    std::string demo;   // "physics-nav" or "render"
    bool arena = false;
    bool adventure = false;  // scene 1 straight away: the knight in full auto
    int waves = 3;
    std::vector<std::string> kinds;       // arena: monster kinds the wave table is limited to
    std::string hero;                     // arena: hero template (empty: the knight); lobby runs:
                                          // the hero full auto picks (empty: drawn)
    bool companionsFixed = false;         // lobby runs: --companions was given
    std::vector<std::string> companions;  // lobby runs: the companions full auto picks
    std::string loadout;                  // lobby runs: a rune save every run starts from
    bool json = false;                    // lobby runs: one JSON line per run
    bool simId = false;                   // print the simulation's version and content hash
    std::string scenario;                 // a scenario file to run headless
    std::string replay;                   // window: a replay file to rewatch
    std::string verifyReplay;             // headless: a replay file to check
    std::string bakeNav;                  // write every navigation mesh built into this folder
    bool gles = false;                    // window: ask for a GLES 3.0 context only
    int safeArea[4] = {0, 0, 0, 0};       // --safe-area: left, top, right, bottom inset in pixels
    std::string lang;                     // --lang: the language of this run (a catalogue code)
    std::string error;                    // non-empty when the command line is bad
};

Options ParseOptions(int argc, char** argv);
const char* UsageText();

}  // namespace app
