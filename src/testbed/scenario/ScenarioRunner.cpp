#include "testbed/scenario/ScenarioRunner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include <sys/stat.h>

#include "game/control/Joystick.h"
#include "game/frame/GameManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "platform/text/Lang.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioFloor.h"
#include "testbed/scenario/ScenarioJson.h"
#include "testbed/scenario/ScenarioPlan.h"
#include "testbed/scenario/ScenarioSteps.h"
#include "testbed/scenario/ScenarioTextWatch.h"

namespace game {

namespace {

using platform::Json;
using J = ScenarioJson;

// Kept apart from content scene names (file stems cannot contain the colon).
constexpr const char* kStartScene = "scenario:start";

// Byte offset -> "line L, column C" (both from 1).
std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

Json Parse(const std::string& text) {
    try {
        return platform::JsonText::Parse(text);
    } catch (const platform::JsonTextError& e) {
        throw ScenarioError(e.byte() == std::string::npos ? "" : LineColumn(text, e.byte()),
                            "valid JSON (" + e.reason() + ")");
    }
}

// Animation clips defined inside scenario files live in the process-wide asset store (unlike
// the file's templates, which go when its run ends), so a test binary that runs the same
// file twice must find its own definition again, not a clash.
std::map<std::string, Json>& ScenarioClips() {
    static std::map<std::string, Json> c;
    return c;
}

bool IsClipEntry(const Json& entry) { return entry.is_object() && entry.contains("clip"); }

// {"clip": <clip record>} entries: read by the content loader's own clip reader, so their
// events are checked against the registered handlers and their times against the length.
// They go in before the templates, whose skills may name them.
void AddInlineClips(const Json& list, const std::string& file) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (!IsClipEntry(list[i])) continue;
        const std::string w = J::Index("templates", i);
        J::OnlyKeys(list[i], w, {"clip"}, "a clip entry");
        const std::string cw = J::At(w, "clip");
        const Json& c = list[i]["clip"];
        if (!c.is_object()) throw ScenarioError(cw, "a clip record (a JSON object)");
        const std::string name = J::String(c, "name", cw);
        auto known = ScenarioClips().find(name);
        if (known != ScenarioClips().end() && known->second == c) continue;
        platform::Assets& assets = platform::Assets::Get();
        if (known != ScenarioClips().end() || assets.Find<platform::AnimationClip>(name))
            throw ScenarioError(J::At(cw, "name"), "a clip name that is not taken (\"" + name +
                                                       "\" is already a clip)");
        try {
            assets.Add(platform::AnimationClip::Parse(c, file, cw, "", assets), file);
        } catch (const platform::ContentError& e) {
            throw ScenarioError(e.field(), e.expected());
        }
        ScenarioClips()[name] = c;
    }
}

void AddInlineTemplates(const Json& list, const std::string& file) {
    const std::string where = "templates";
    if (!list.is_array()) throw ScenarioError(where, "an array of template objects and clips");
    AddInlineClips(list, file);
    for (size_t i = 0; i < list.size(); ++i) {
        if (IsClipEntry(list[i])) continue;
        std::string w = J::Index(where, i);
        std::string name = J::String(list[i], "name", w);
        if (platform::Assets::Get().Load(name))
            throw ScenarioError(J::At(w, "name"), "a template name that is not taken (\"" + name +
                                                      "\" is already a template)");
    }
    // One at a time, each after the template it names as its base, so a content error
    // names the entry it is about.
    std::vector<size_t> pending;
    for (size_t i = 0; i < list.size(); ++i)
        if (!IsClipEntry(list[i])) pending.push_back(i);
    auto isPending = [&](const std::string& name) {
        for (size_t i : pending)
            if (list[i]["name"] == name) return true;
        return false;
    };
    while (!pending.empty()) {
        size_t pick = pending.size();
        for (size_t k = 0; k < pending.size() && pick == pending.size(); ++k) {
            const Json& t = list[pending[k]];
            if (!t.contains("base") || !t["base"].is_string() ||
                !isPending(t["base"].get<std::string>()))
                pick = k;
        }
        if (pick == pending.size()) pick = 0;  // a cycle of bases: the loader reports it
        size_t i = pending[pick];
        pending.erase(pending.begin() + static_cast<long>(pick));
        try {
            platform::Assets::Get().AddTemplates(list[i], file);
        } catch (const platform::ContentError& e) {
            throw ScenarioError(J::Index(where, i) + (e.field().empty() ? "" : "." + e.field()),
                                e.expected());
        }
    }
}

const ScenarioStepKind& KindOf(const Json& step, const std::string& where) {
    std::string kind = J::String(step, "do", where);
    if (const ScenarioStepKind* k = ScenarioSteps::Find(kind)) return *k;
    throw ScenarioError(J::At(where, "do"),
                        "a step kind: " + J::Alternatives(ScenarioSteps::Kinds()) + " (\"" + kind +
                            "\" is not one)");
}

void CheckSteps(const Json& steps, ScenarioPlan& plan) {
    if (!steps.is_array()) throw ScenarioError("steps", "an array of steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string where = J::Index("steps", i);
        const Json& step = steps[i];
        if (!step.is_object()) throw ScenarioError(where, "a step object with a \"do\" key");
        const ScenarioStepKind& kind = KindOf(step, where);
        std::vector<std::string> keys = {"do", "at", "note"};
        keys.insert(keys.end(), kind.keys.begin(), kind.keys.end());
        J::OnlyKeys(step, where, keys, "a \"" + step["do"].get<std::string>() + "\" step");
        if (J::Has(step, "note") && !step["note"].is_string())
            throw ScenarioError(J::At(where, "note"), "a string");
        if (J::Has(step, "at")) {
            double at = J::Number(step, "at", where);
            if (at < 0) throw ScenarioError(J::At(where, "at"), "a time of 0 s or later");
            if (at + 1e-9 < plan.cursor) {
                std::ostringstream s;
                s << "a time not before " << plan.cursor
                  << " s (steps out of time order: the steps before it reach that time)";
                throw ScenarioError(J::At(where, "at"), s.str());
            }
            plan.Advance(J::At(where, "at"), at, 0, 0);
        }
        kind.check(plan, step, where);
    }
}

bool HasField(const char* type, const char* field) {
    const platform::ComponentType* t = platform::ComponentRegistry::Find(type);
    if (!t) return false;
    for (auto& f : t->fieldNames())
        if (f == field) return true;
    return false;
}

// The game manager as the game starts it: from its own template when content has one,
// otherwise one object carrying the sound and party managers it wires in. Both are built
// as scene data, so the manager's references are set before it wakes and initialises them;
// the start scene is then replaced by the scenario's scene, and the manager survives.
void MakeGameManager(platform::World& world) {
    Json entry;
    if (platform::GameObject* tpl = platform::Assets::Get().Load("GameManager");
        tpl && tpl->GetComponent<GameManager>()) {
        entry = Json{{"template", "GameManager"}};
    } else {
        Json comps = Json::array();
        Json gm = Json{{"type", "GameManager"}};
        // The rune manager is left out: it reads and writes the player's rune save files.
        const std::pair<const char*, const char*> wired[] = {{"AudioManager", "_audioManager"},
                                                             {"PlayerManager", "_playerManager"}};
        for (auto [type, field] : wired) {
            if (!platform::ComponentRegistry::Find(type) || !HasField("GameManager", field))
                continue;
            comps.push_back(Json{{"type", type}});
            gm[field] = Json{{"child", ""}};
        }
        comps.push_back(gm);
        entry = Json{{"name", "GameManager"}, {"components", comps}};
    }
    platform::Assets::Get().AddScene(kStartScene, Json{{"objects", Json::array({entry})}});
    world.LoadScene(std::string(kStartScene));
    if (!GameManager::Instance())
        throw ScenarioError("scene", "a game manager at the start (the start made none)");
}

// The game's HUD (stick, skill buttons, auto buttons) for scenarios that press them, unless
// the scene brings its own. It must exist before the hero is set, which binds the buttons.
void EnsureHud(platform::World& world) {
    if (Joystick::Instance()) return;
    platform::GameObject* hud = platform::Assets::Get().Load("HUD");
    if (!hud)
        throw ScenarioError("scene", "the content template \"HUD\" for the stick and button steps");
    world.Instantiate(*hud);
}

int Run(const std::string& text, const std::string& file, uint64_t seed, std::ostream& out,
        std::ostream& err) {
    std::string current;  // JSON position of the running step, for unexpected failures
    try {
        Json doc = Parse(text);
        J::OnlyKeys(doc, "", {"description", "scene", "floor", "templates", "steps"}, "a scenario");
        if (J::Has(doc, "description") && !doc["description"].is_string())
            throw ScenarioError("description", "a string");
        std::string scene = J::String(doc, "scene", "");
        J::Require(doc, "steps", "");

        platform::Assets::EnsureDefaultContent();
        // The file's own templates belong to this run: gone when it ends (after its world,
        // declared below, is destroyed), so running a file again or another file that uses
        // the same names finds the store as content left it.
        struct RunTemplates {
            size_t mark = platform::Assets::Get().TemplateMark();
            ~RunTemplates() { platform::Assets::Get().ForgetTemplatesSince(mark); }
        } runTemplates;
        // A language step holds for this run only.
        struct RunLanguage {
            std::string code = platform::Lang::current();
            ~RunLanguage() { platform::Lang::SetCurrent(code); }
        } runLanguage;
        if (J::Has(doc, "templates")) AddInlineTemplates(doc["templates"], file);

        ScenarioFloor floor;
        if (scene == ScenarioFloor::kSceneName) {
            floor.Read(doc, "floor");
        } else {
            if (J::Has(doc, "floor"))
                throw ScenarioError("floor",
                                    "no \"floor\" record (it only shapes the built-in scene \"" +
                                        std::string(ScenarioFloor::kSceneName) + "\")");
            if (!platform::Assets::Get().Scene(scene))
                throw ScenarioError("scene", "\"" + std::string(ScenarioFloor::kSceneName) +
                                                 "\" or the name of a content scene (\"" + scene +
                                                 "\" is neither)");
        }

        ScenarioPlan plan;
        plan.file = file;
        CheckSteps(doc["steps"], plan);

        platform::World world;
        platform::HeadlessDriver driver(world, seed);
        current = "scene";
        MakeGameManager(world);
        floor.damageTexts = plan.texts;
        if (scene == ScenarioFloor::kSceneName)
            floor.Load(world);
        else
            world.LoadScene(scene);

        if (plan.controls) EnsureHud(world);

        ScenarioContext ctx(world, driver, out, file);
        ScenarioTextWatch* texts = nullptr;
        if (plan.texts) {
            texts = &world.System<ScenarioTextWatch>();
            texts->SetNamer([&ctx](const platform::GameObject* o) { return ctx.NameOf(o); });
        }
        const Json& steps = doc["steps"];
        for (size_t i = 0; i < steps.size(); ++i) {
            current = J::Index("steps", i);
            const Json& step = steps[i];
            if (J::Has(step, "at")) {
                double at = step["at"].get<double>();
                // Frames are whole, so a step may run up to one frame after its time; more
                // than that means a "wait until" before it ran past it.
                if (at + driver.frameDelta() + 1e-6 < ctx.Now()) {
                    std::ostringstream s;
                    s << "a time not before " << std::round(ctx.Now() * 1000) / 1000
                      << " s, the game time an earlier wait reached";
                    throw ScenarioError(J::At(current, "at"), s.str());
                }
                ctx.AdvanceTo(at, J::At(current, "at"));
            }
            ScenarioSteps::Find(step["do"].get<std::string>())->run(ctx, step, current);
            if (texts) texts->Look();  // a step may start texts between frames
        }
        out.flush();
        return 0;
    } catch (const ScenarioError& e) {
        err << file << ": " << e.what() << "\n";
    } catch (const platform::ContentError& e) {
        // Content errors from field codecs already name the scenario file and the position;
        // others name the content file that is at fault.
        err << e.what() << "\n";
    } catch (const std::exception& e) {
        err << file << ": " << (current.empty() ? std::string("<top>") : current)
            << ": expected the step to run (it failed: " << e.what() << ")\n";
    }
    out.flush();
    return kScenarioBad;
}

}  // namespace

int RunScenarioText(const std::string& text, const std::string& name, uint64_t seed,
                    std::ostream& out, std::ostream& err) {
    return Run(text, name, seed, out, err);
}

int RunScenarioFile(const std::string& path, uint64_t seed, std::ostream& out, std::ostream& err) {
    // Checked before it is opened: opening a FIFO for reading waits for a writer for ever.
    // The system's own reason, so "no such file" and "permission denied" read differently.
    std::string reason;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        reason = std::strerror(EISDIR);
    else if (!S_ISREG(st.st_mode))
        reason = "not a regular file";
    else if (std::FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else
        reason = std::strerror(errno);
    std::ifstream in;
    if (reason.empty()) in.open(path, std::ios::binary);
    if (!reason.empty() || !in) {
        err << path << ": <top>: expected a readable scenario file ("
            << (reason.empty() ? "cannot be read" : reason) << ")\n";
        return kScenarioUnreadable;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Run(ss.str(), path, seed, out, err);
}

}  // namespace game
