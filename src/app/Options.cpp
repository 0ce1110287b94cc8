#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {
namespace {
// An hour of game time: far past any screenshot worth taking, short enough to finish.
constexpr double kMaxScreenshotAt = 3600;

// Succeeds only if the whole text is a number: "12abc" and "1.5" read as an integer both stop
// early and are refused, as are an empty string, a leading space and a plus sign. A value too
// large for T fails through ec.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for floats is locale-free, which is what we want for a seed file too.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // "nan" and "inf" pass here, so a caller that needs a finite value must check the range
        // itself, in a form that is also false for NaN.
        return ec == std::errc() && p == s.data() + s.size();
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
}  // namespace

const char* UsageText() {
    return "usage: riftrooms [options]\n"
           "  --headless            run without a window (automatic when there is no display)\n"
           "  --skip-intro          window: start without the first start's how-to screen\n"
           "  --seed N              seed of the random stream (default 1); same seed, same run\n"
           "  --runs N              headless: how many runs to play (default 1)\n"
           "  --data-dir DIR        persistent data directory (rune save files)\n"
           "  --adventure           the adventure (scene 1) with the knight in full auto; "
           "headless,\n"
           "                        one line per room and a last line with the result\n"
           "  --arena               the knight on auto battle against the arena's waves\n"
           "  --waves N             arena: waves to clear before stopping (default 3)\n"
           "  --kinds A,B,...       arena: draw the waves only from these monster kinds\n"
           "                        (template names, e.g. GoblinArcher,CatMagician)\n"
           "  --hero NAME           the hero (RookieNight, DarkMage): arena (default the\n"
           "                        knight) and runs from the lobby (default: full auto picks)\n"
           "  --companions A,B      runs from the lobby: the companions (lobby unit names, one\n"
           "                        or two, or none); default: full auto picks two\n"
           "  --loadout FILE        runs from the lobby: every run starts from this rune save,\n"
           "                        in a data folder of its own (removed after the run)\n"
           "  --json                runs from the lobby: one JSON object per run, nothing else\n"
           "  --sim-id              print the simulation version and content hash, and exit\n"
           "  --scenario FILE       run a scenario file headless, one JSON line per probe\n"
           "  --replay FILE         window: rewatch a recorded run (Space pauses, 1 2 4 set\n"
           "                        the speed, Escape quits); see docs/replay.md\n"
           "  --verify-replay FILE  headless: replay a recorded run and check its hashes\n"
           "                        (exit 0 all match, 1 one differs, 3 refused or damaged)\n"
           "  --scene NAME          window: show a content scene (arena, knight_test, ...)\n"
           "  --demo NAME           platform demos: physics-nav, render, models (fifty monsters),\n"
           "                      model:NAME[:STATE] (one model of content/models in a state)\n"
           "  --screenshot FILE     window: write a PNG of the frame at --at seconds and exit\n"
           "  --at SECONDS          game time of the screenshot, 0 to 3600 (default 1)\n"
           "  --size WxH            window size in pixels (default 1280x720; 720x1280 is a\n"
           "                        portrait phone)\n"
           "  --bake-nav DIR        write the navigation meshes the run builds into DIR\n"
           "                        (tools/bake-nav makes content/nav with it)\n"
           "  --gles                window: draw through a GLES 3.0 context (the phone's path)\n"
           "  --safe-area L,T,R,B   window: pixels the screen's edges keep clear (a notch),\n"
           "                        left, top, right, bottom\n"
           "  --lang CODE           the language of this run, not saved: ja (default), en, or\n"
           "                        pseudo (English 40 % longer and accented, for layouts)\n"
           "                        (the window otherwise uses the settings' language)\n"
           "  --help                this text\n";
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    auto need = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            o.error = std::string(flag) + " needs a value";
            return nullptr;
        }
        // An empty value is a mistake (an unset shell variable, a stray pair of quotes),
        // never "not given": `--data-dir ''` must not fall back to the player's own saves.
        if (argv[i + 1][0] == '\0') {
            o.error = std::string(flag) + " needs a value, got an empty one";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        std::string_view a = argv[i];
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--skip-intro") {
            o.skipIntro = true;
        } else if (a == "--arena") {
            o.arena = true;
        } else if (a == "--adventure") {
            o.adventure = true;
        } else if (a == "--seed") {
            if ((v = need(i, "--seed")) && !ParseNumber(v, o.seed))
                o.error = "--seed expects a non-negative integer, got \"" + std::string(v) + "\"";
        } else if (a == "--runs") {
            if ((v = need(i, "--runs")) && (!ParseNumber(v, o.runs) || o.runs < 1))
                o.error = "--runs expects a positive integer, got \"" + std::string(v) + "\"";
        } else if (a == "--waves") {
            if ((v = need(i, "--waves")) && (!ParseNumber(v, o.waves) || o.waves < 1))
                o.error = "--waves expects a positive integer, got \"" + std::string(v) + "\"";
        } else if (a == "--kinds") {
            if ((v = need(i, "--kinds"))) {
                std::string_view rest = v;
                for (;;) {
                    const size_t comma = rest.find(',');
                    std::string_view k = rest.substr(0, comma);
                    if (k.empty()) {
                        o.error = "--kinds expects monster kinds separated by commas, got \"" +
                                  std::string(v) + "\"";
                        break;
                    }
                    o.kinds.emplace_back(k);
                    if (comma == std::string_view::npos) break;
                    rest.remove_prefix(comma + 1);
                }
            }
        } else if (a == "--companions") {
            if ((v = need(i, "--companions"))) {
                o.companionsFixed = true;
                o.companions.clear();
                std::string_view rest = v;
                while (rest != "none") {
                    const size_t comma = rest.find(',');
                    std::string_view k = rest.substr(0, comma);
                    if (k.empty() || k == "none") {
                        o.error =
                            "--companions expects one or two lobby unit names separated "
                            "by a comma, or none, got \"" +
                            std::string(v) + "\"";
                        break;
                    }
                    o.companions.emplace_back(k);
                    if (comma == std::string_view::npos) break;
                    rest.remove_prefix(comma + 1);
                }
                if (o.error.empty() &&
                    (o.companions.size() > 2 ||
                     (o.companions.size() == 2 && o.companions[0] == o.companions[1])))
                    o.error = "--companions expects one or two different companions, got \"" +
                              std::string(v) + "\"";
            }
        } else if (a == "--loadout") {
            if ((v = need(i, "--loadout"))) {
                o.loadout = v;
                if (o.loadout.empty()) o.error = "--loadout expects a rune save file";
            }
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--sim-id") {
            o.simId = true;
        } else if (a == "--hero") {
            if ((v = need(i, "--hero"))) o.hero = v;
        } else if (a == "--at") {
            // The window steps game time up to --at, so nan, inf or a huge time never ends.
            if ((v = need(i, "--at")) &&
                (!ParseNumber(v, o.screenshotAt) || !(o.screenshotAt >= 0) ||
                 !(o.screenshotAt <= kMaxScreenshotAt)))
                o.error = "--at expects seconds from 0 to " +
                          std::to_string(static_cast<int>(kMaxScreenshotAt)) + ", got \"" +
                          std::string(v) + "\"";
        } else if (a == "--size") {
            if ((v = need(i, "--size"))) {
                std::string_view t = v;
                const size_t x = t.find('x');
                int w = 0, h = 0;
                if (x == std::string_view::npos || !ParseNumber(t.substr(0, x), w) ||
                    !ParseNumber(t.substr(x + 1), h) || w < 160 || h < 160 || w > 8192 || h > 8192)
                    o.error = "--size expects WIDTHxHEIGHT in pixels, each 160 to 8192, got \"" +
                              std::string(v) + "\"";
                else {
                    o.width = w;
                    o.height = h;
                }
            }
        } else if (a == "--bake-nav") {
            if ((v = need(i, "--bake-nav"))) o.bakeNav = v;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--safe-area") {
            if ((v = need(i, "--safe-area"))) {
                std::string_view rest = v;
                int n = 0;
                bool ok = true;
                for (; ok && n < 4; ++n) {
                    const size_t comma = rest.find(',');
                    if ((comma == std::string_view::npos) != (n == 3)) ok = false;
                    int px = 0;
                    if (ok && (!ParseNumber(rest.substr(0, comma), px) || px < 0 || px > 8192))
                        ok = false;
                    o.safeArea[n] = px;
                    if (ok && comma != std::string_view::npos) rest.remove_prefix(comma + 1);
                }
                if (!ok)
                    o.error = "--safe-area expects four pixel insets L,T,R,B (0 to 8192), got \"" +
                              std::string(v) + "\"";
            }
        } else if (a == "--data-dir") {
            if ((v = need(i, "--data-dir"))) o.dataDir = v;
        } else if (a == "--screenshot") {
            if ((v = need(i, "--screenshot"))) o.screenshot = v;
        } else if (a == "--scene") {
            if ((v = need(i, "--scene"))) o.scene = v;
        } else if (a == "--demo") {
            if ((v = need(i, "--demo"))) o.demo = v;
        } else if (a == "--scenario") {
            if ((v = need(i, "--scenario"))) o.scenario = v;
        } else if (a == "--replay") {
            if ((v = need(i, "--replay"))) o.replay = v;
        } else if (a == "--verify-replay") {
            if ((v = need(i, "--verify-replay"))) o.verifyReplay = v;
        } else if (a == "--lang") {
            // Which codes exist is the content's business: Run checks the catalogue.
            if ((v = need(i, "--lang"))) {
                o.lang = v;
                if (o.lang.empty() || o.lang.size() > 16 ||
                    o.lang.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") != std::string::npos)
                    o.error =
                        "--lang expects a language code such as ja or en, got \"" + o.lang + "\"";
            }
        } else {
            o.error = "unknown option \"" + std::string(a) + "\"";
        }
    }
    // The arena is the one mode that draws waves; it and the runs from the lobby are the ones
    // that take a hero from the command line: a run that would quietly play something else
    // must say so.
    const bool otherMode = o.adventure || !o.scene.empty() || !o.demo.empty() ||
                           !o.scenario.empty() || !o.replay.empty() || !o.verifyReplay.empty();
    // A replay plays what it recorded: nothing else on the command line may change that.
    const bool replayMode = !o.replay.empty() || !o.verifyReplay.empty();
    if (o.error.empty() && replayMode &&
        (o.arena || o.adventure || !o.scene.empty() || !o.demo.empty() || !o.scenario.empty() ||
         !o.replay.empty() == !o.verifyReplay.empty() || o.json || o.companionsFixed ||
         !o.loadout.empty() || o.runs != 1))
        o.error =
            "--replay and --verify-replay take a replay file alone (one of them, without "
            "--arena, --adventure, --scene, --demo, --scenario, --runs, --json, --companions or "
            "--loadout)";
    const bool arenaRuns = o.arena && !otherMode;
    const bool lobbyRuns = !o.arena && !otherMode;
    if (o.error.empty() && !arenaRuns && !o.kinds.empty())
        o.error =
            "--kinds is taken only by the arena (--arena without --adventure, --scene, --demo "
            "or --scenario)";
    if (o.error.empty() && !arenaRuns && !lobbyRuns && !o.hero.empty())
        o.error =
            "--hero is taken only by the arena and by runs from the lobby (not with "
            "--adventure, --scene, --demo or --scenario)";
    return o;
}

}  // namespace app
