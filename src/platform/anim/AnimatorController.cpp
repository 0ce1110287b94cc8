/*
 * Turns the JSON records of animation files into clips, controllers and override tables, and
 * answers name lookups on them. Three loaders register at static initialisation; each takes one
 * section of a file, parses its entries and adds them to the assets, where later loaders find what
 * earlier ones added. Parse reads parameters first, then each layer's states, then its
 * transitions, because each step stores indices into what came before. Content that breaks a rule
 * throws ContentError with file and field, so playback can index parameters and states without
 * checks of its own.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/ReadContext.h"

namespace platform {

namespace {

// An object whose keys are all among known; what names the record for the message.
void CheckKeys(const Json& j, const std::string& file, const std::string& field,
               std::initializer_list<std::string_view> known, const char* what) {
    // The what text only words the message for a value that is no object. Refusing unknown keys
    // turns a misspelt optional key into an error instead of a silently ignored setting.
    const ReadContext c{file, field, nullptr};
    if (!j.is_object()) c.Fail(std::string("an object (") + what + ")");
    c.CheckKeys(j, known);
}

// Strips spaces and tabs only. Text made of nothing else becomes empty, which ParseCondition then
// refuses as a name or number.
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

/// A clip named by string, or an inline clip (added to assets under defaultName).
const AnimationClip* ClipRef(Assets& assets, const Json& v, const std::string& file,
                             const std::string& field, const std::string& defaultName) {
    // Null is a legal value: the state then has no clip, and an override entry is stored with a
    // null clip.
    if (v.is_null()) return nullptr;
    if (v.is_string()) {
        // The clip must already be among the assets, either from a clips section or inline from a
        // record parsed earlier.
        const AnimationClip* c = assets.Find<AnimationClip>(v.get<std::string>());
        if (!c)
            throw ContentError(file, field,
                               "the name of a clip (\"" + v.get<std::string>() + "\" not found)");
        return c;
    }
    if (v.is_object()) {
        auto clip = AnimationClip::Parse(v, file, field, defaultName, assets);
        // Checked after parsing, when the name is settled. An inline clip shares one set of names
        // with the clips sections, so other records can refer to it too.
        if (assets.Find<AnimationClip>(clip->name))
            throw ContentError(file, field,
                               "a clip whose name is not taken (\"" + clip->name + "\" exists)");
        // Taken before the move empties clip; from then on the assets own the object.
        const AnimationClip* raw = clip.get();
        assets.Add(std::move(clip), file);
        return raw;
    }
    throw ContentError(file, field, "a clip name or an inline clip object");
}

// Appends bools, then floats, then triggers. The position in c.parameters is the index that
// conditions, speedParameter and the animator's value arrays use, so entries must not move
// afterwards. Two bools, a float and a trigger get 0 and 1, 2, and 3.
void ParseParameters(AnimatorController& c, const Json& j, const std::string& file,
                     const std::string& field) {
    CheckKeys(j, file, field, {"bools", "floats", "triggers"}, "parameters");
    // Shared by the three kinds: a name may occur once across all of them, since FindParameter
    // searches by name alone and would never reach the second.
    std::set<std::string> seen;
    auto add = [&](AnimatorParameter p, const std::string& f) {
        if (p.name.empty()) throw ContentError(file, f, "a parameter name");
        if (!seen.insert(p.name).second)
            throw ContentError(file, f, "a unique parameter name (\"" + p.name + "\" repeats)");
        c.parameters.push_back(std::move(p));
    };
    // Reads one section in either of two shapes: an array of names, or an object of name and
    // default value such as {"grounded": true}. A trigger takes no default, so the object shape is
    // refused for it.
    auto names = [&](const char* key, AnimatorParameterType type) {
        if (!j.contains(key)) return;
        const Json& v = j[key];
        std::string f = ReadContext::Join(field, key);
        if (v.is_array()) {
            for (size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_string())
                    throw ContentError(file, ReadContext::Element(f, i), "a parameter name");
                AnimatorParameter p;
                p.name = v[i].get<std::string>();
                p.type = type;
                add(std::move(p), ReadContext::Element(f, i));
            }
        } else if (v.is_object() && type != AnimatorParameterType::Trigger) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                AnimatorParameter p;
                p.name = it.key();
                p.type = type;
                std::string pf = ReadContext::Join(f, it.key());
                if (type == AnimatorParameterType::Bool) {
                    if (!it.value().is_boolean())
                        throw ContentError(file, pf, "a default true or false");
                    p.defaultBool = it.value().get<bool>();
                } else {
                    if (!it.value().is_number() || !std::isfinite(it.value().get<double>()))
                        throw ContentError(file, pf, "a default number");
                    p.defaultFloat = it.value().get<float>();
                }
                add(std::move(p), pf);
            }
        } else {
            throw ContentError(file, f,
                               type == AnimatorParameterType::Trigger
                                   ? "an array of trigger names"
                                   : "an array of names or an object of name: default value");
        }
    };
    names("bools", AnimatorParameterType::Bool);
    // The helper above would accept an array here as well, so it is refused up front: a float has
    // to state its default.
    if (j.contains("floats") && j["floats"].is_array())
        throw ContentError(file, ReadContext::Join(field, "floats"),
                           "an object of name: default value");
    names("floats", AnimatorParameterType::Float);
    names("triggers", AnimatorParameterType::Trigger);
}

// Splits the text at the first '<' or '>'. "speed > 0.5" gives the parameter speed, mode Greater
// and threshold 0.5; "!grounded" gives grounded with IsFalse. The mode is first taken from the
// text alone and then matched against the declared type, so c must already hold its parameters.
AnimatorCondition ParseCondition(const AnimatorController& c, const Json& v,
                                 const std::string& file, const std::string& field) {
    if (!v.is_string())
        throw ContentError(file, field,
                           "a condition text (\"bool\", \"!bool\", \"trigger\", "
                           "\"float > x\" or \"float < x\")");
    std::string text = v.get<std::string>();
    AnimatorCondition cond;
    size_t op = text.find_first_of("<>");
    std::string name;
    if (op != std::string::npos) {
        name = Trim(std::string_view(text).substr(0, op));
        std::string num = Trim(std::string_view(text).substr(op + 1));
        char* end = nullptr;
        double x = num.empty() ? NAN : std::strtod(num.c_str(), &end);
        // The whole remainder must be one finite number. "speed >= 1" fails because the remainder
        // is "= 1"; "1x" fails on its tail, and "inf" is read by strtod but is not finite.
        if (num.empty() || !end || *end != '\0' || !std::isfinite(x))
            throw ContentError(
                file, field,
                "a number after '" + std::string(1, text[op]) + "' in \"" + text + "\"");
        cond.mode = text[op] == '>' ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
        cond.threshold = static_cast<float>(x);
    } else {
        name = Trim(text);
        bool negate = !name.empty() && name[0] == '!';
        // Trimmed again so that "! grounded" works. A lone "!" leaves an empty name, which is
        // never a declared parameter and fails below.
        if (negate) name = Trim(std::string_view(name).substr(1));
        cond.mode = negate ? AnimatorConditionMode::IsFalse : AnimatorConditionMode::IsTrue;
    }
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0)
        throw ContentError(
            file, field, "a declared parameter (\"" + name + "\" in \"" + text + "\" is not one)");
    AnimatorParameterType type = c.parameters[cond.parameter].type;
    bool compare =
        cond.mode == AnimatorConditionMode::Greater || cond.mode == AnimatorConditionMode::Less;
    // Past these two tests a float is only compared and other types are only tested for being set,
    // so ConditionsHold can choose between floats_ and bools_ by the mode alone.
    if (type == AnimatorParameterType::Float && !compare)
        throw ContentError(
            file, field,
            "a comparison \"" + name + " > x\" or \"" + name + " < x\" for the float parameter");
    if (type != AnimatorParameterType::Float && compare)
        throw ContentError(file, field,
                           "a float parameter before '<' or '>' (\"" + name + "\" is not a float)");
    if (type == AnimatorParameterType::Trigger) {
        if (cond.mode == AnimatorConditionMode::IsFalse)
            throw ContentError(file, field, "a trigger without '!' (\"" + text + "\")");
        // A bare name was read as IsTrue so far. TriggerSet tests the same value but also marks it
        // to be cleared when the transition is taken, while a bool keeps its value.
        cond.mode = AnimatorConditionMode::TriggerSet;
    }
    return cond;
}

// Fills a layer in place. In the shorthand form j is the controller record itself: Parse has
// already checked its keys, the layer gets a fixed name, and the weight keeps its default.
void ParseLayer(Assets& assets, AnimatorController& c, AnimatorLayer& layer, const Json& j,
                const std::string& file, const std::string& field, bool isBase, bool shorthand) {
    if (shorthand) {
        layer.name = "Base Layer";
    } else {
        CheckKeys(j, file, field, {"name", "weight", "defaultState", "states", "transitions"},
                  "a layer");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            throw ContentError(file, ReadContext::Join(field, "name"), "a layer name");
        layer.name = j["name"].get<std::string>();
        if (j.contains("weight")) {
            const Json& w = j["weight"];
            if (!w.is_number() || !(w.get<double>() >= 0 && w.get<double>() <= 1))
                throw ContentError(file, ReadContext::Join(field, "weight"),
                                   "a weight from 0 to 1");
            layer.defaultWeight = w.get<float>();
        }
    }
    // States.
    std::string sf = ReadContext::Join(field, "states");
    // An empty list is refused because the animator enters a state on every layer when it binds,
    // and indexes it unchecked.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        throw ContentError(file, sf, "an array of at least one state");
    const Json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
        const Json& s = states[i];
        std::string f = ReadContext::Element(sf, i);
        CheckKeys(s, file, f, {"name", "clip", "loop", "speed", "speedParameter"}, "a state");
        AnimatorState st;
        if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
            throw ContentError(file, ReadContext::Join(f, "name"), "a state name");
        st.name = s["name"].get<std::string>();
        // The new state is not in the list yet, so a hit is an earlier one. FindState returns the
        // first match, which would leave a second state of that name out of reach.
        if (layer.FindState(st.name) >= 0)
            throw ContentError(file, ReadContext::Join(f, "name"),
                               "a unique state name (\"" + st.name + "\" repeats)");
        if (s.contains("clip")) {
            // For the controller hero, an inline clip of state attack is named hero/attack in the
            // base layer and hero/Arms/attack in a layer called Arms. The layer part keeps equal
            // state names in different layers from colliding.
            std::string inlineName = c.name + "/" + (isBase ? "" : layer.name + "/") + st.name;
            st.clip = ClipRef(assets, s["clip"], file, ReadContext::Join(f, "clip"), inlineName);
        }
        // The clip's setting is only the default; the state can turn looping on or off for itself.
        // It must be final before transitions are read, as the limit on exitTime depends on it.
        st.loop = st.clip ? st.clip->loop : false;
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean())
                throw ContentError(file, ReadContext::Join(f, "loop"), "true or false");
            st.loop = s["loop"].get<bool>();
        }
        if (s.contains("speed")) {
            const Json& v = s["speed"];
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
                throw ContentError(file, ReadContext::Join(f, "speed"), "a speed >= 0");
            st.speed = v.get<float>();
        }
        if (s.contains("speedParameter")) {
            const Json& v = s["speedParameter"];
            std::string pf = ReadContext::Join(f, "speedParameter");
            if (!v.is_string()) throw ContentError(file, pf, "the name of a float parameter");
            // Kept as an index, so playback needs no search by name. An unknown name gives -1 and
            // is caught before it is used as an index.
            int p = c.FindParameter(v.get<std::string>());
            if (p < 0 || c.parameters[p].type != AnimatorParameterType::Float)
                throw ContentError(
                    file, pf,
                    "the name of a float parameter (\"" + v.get<std::string>() + "\" is not one)");
            st.speedParameter = p;
        }
        layer.states.push_back(std::move(st));
    }
    if (j.contains("defaultState")) {
        const Json& d = j["defaultState"];
        std::string df = ReadContext::Join(field, "defaultState");
        if (!d.is_string()) throw ContentError(file, df, "a state name");
        // Resolved once all states are in, so the default may stand anywhere in the list.
        layer.defaultState = layer.FindState(d.get<std::string>());
        if (layer.defaultState < 0)
            throw ContentError(
                file, df, "a state of the layer (\"" + d.get<std::string>() + "\" is not one)");
    }
    // Transitions.
    if (!j.contains("transitions")) return;
    // The list of states is complete here, so a transition may name a state at any position, and
    // fromIndex stays valid while transitions are added.
    std::string tf = ReadContext::Join(field, "transitions");
    const Json& ts = j["transitions"];
    if (!ts.is_array()) throw ContentError(file, tf, "an array of transitions");
    for (size_t i = 0; i < ts.size(); ++i) {
        const Json& t = ts[i];
        std::string f = ReadContext::Element(tf, i);
        CheckKeys(t, file, f, {"from", "to", "conditions", "exitTime", "duration", "toSelf"},
                  "a transition");
        AnimatorTransition tr;
        if (!t.contains("from") || !t["from"].is_string())
            throw ContentError(file, ReadContext::Join(f, "from"), "a state name or \"any\"");
        std::string from = t["from"].get<std::string>();
        int fromIndex = -1;
        // Here "any" never means a state that happens to have that name. fromIndex stays -1, which
        // marks the transition as one from anywhere in the checks below.
        if (from != "any") {
            fromIndex = layer.FindState(from);
            if (fromIndex < 0)
                throw ContentError(file, ReadContext::Join(f, "from"),
                                   "a state of the layer or \"any\" (\"" + from + "\" is not one)");
        }
        if (!t.contains("to") || !t["to"].is_string())
            throw ContentError(file, ReadContext::Join(f, "to"), "a state name");
        tr.to = layer.FindState(t["to"].get<std::string>());
        if (tr.to < 0)
            throw ContentError(
                file, ReadContext::Join(f, "to"),
                "a state of the layer (\"" + t["to"].get<std::string>() + "\" is not one)");
        bool hasTrigger = false;
        if (t.contains("conditions")) {
            const Json& cs = t["conditions"];
            if (!cs.is_array())
                throw ContentError(file, ReadContext::Join(f, "conditions"),
                                   "an array of condition texts");
            for (size_t k = 0; k < cs.size(); ++k) {
                tr.conditions.push_back(ParseCondition(
                    c, cs[k], file, ReadContext::Element(ReadContext::Join(f, "conditions"), k)));
                hasTrigger |= tr.conditions.back().mode == AnimatorConditionMode::TriggerSet;
            }
        }
        if (t.contains("exitTime")) {
            const Json& e = t["exitTime"];
            std::string ef = ReadContext::Join(f, "exitTime");
            // Playback considers these transitions only in PickImmediate, which does not look at
            // exit times, so a value given here could have no effect.
            if (fromIndex < 0)
                throw ContentError(file, ef, "no exit time on a transition from \"any\"");
            if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < 0)
                throw ContentError(file, ef, "a normalised time >= 0");
            tr.hasExitTime = true;
            tr.exitTime = e.get<float>();
            // Exactly 1 is allowed and leaves at the clip's end. A looping state may go beyond:
            // 2.5 leaves halfway through the third loop.
            if (!layer.states[fromIndex].loop && tr.exitTime > 1)
                throw ContentError(
                    file, ef,
                    "a normalised time <= 1 (\"" + from + "\" does not loop, its time stops at 1)");
        }
        if (t.contains("duration")) {
            const Json& d = t["duration"];
            if (!d.is_number() || !std::isfinite(d.get<double>()) || d.get<double>() < 0)
                throw ContentError(file, ReadContext::Join(f, "duration"), "a duration >= 0");
            tr.duration = d.get<float>();
        }
        // A trigger is cleared when its transition is taken, so it restarts a running state once.
        // A bool or float condition can stay true and would restart the state every frame, hence
        // the default of false without a trigger. The flag matters for "any" transitions alone, as
        // PickImmediate tests it only there.
        tr.canTransitionToSelf = hasTrigger;
        if (t.contains("toSelf")) {
            if (fromIndex >= 0)
                throw ContentError(file, ReadContext::Join(f, "toSelf"),
                                   "no toSelf on a transition from a state");
            if (!t["toSelf"].is_boolean())
                throw ContentError(file, ReadContext::Join(f, "toSelf"), "true or false");
            tr.canTransitionToSelf = t["toSelf"].get<bool>();
        }
        // Such a transition would fire at every check, since ConditionsHold accepts an empty list.
        if (tr.conditions.empty() && !tr.hasExitTime)
            throw ContentError(file, f, "a transition with conditions or an exit time");
        // Appending keeps the file's order, which decides between immediate transitions that hold
        // at the same moment.
        if (fromIndex < 0)
            layer.anyStateTransitions.push_back(std::move(tr));
        else
            layer.states[fromIndex].transitions.push_back(std::move(tr));
    }
}

std::unique_ptr<AnimatorOverrideController> ParseOverride(Assets& assets, const Json& j,
                                                          const std::string& file,
                                                          const std::string& field) {
    CheckKeys(j, file, field, {"name", "base", "overrides"}, "an override table");
    auto o = std::make_unique<AnimatorOverrideController>();
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw ContentError(file, ReadContext::Join(field, "name"), "an override table name");
    o->name = j["name"].get<std::string>();
    if (!j.contains("base") || !j["base"].is_string())
        throw ContentError(file, ReadContext::Join(field, "base"), "the name of a controller");
    // The table keeps a pointer to its base rather than a name, so the controller has to be loaded
    // before it.
    o->base = assets.Find<AnimatorController>(j["base"].get<std::string>());
    if (!o->base)
        throw ContentError(
            file, ReadContext::Join(field, "base"),
            "the name of a controller (\"" + j["base"].get<std::string>() + "\" not found)");
    if (j.contains("overrides")) {
        const Json& m = j["overrides"];
        std::string mf = ReadContext::Join(field, "overrides");
        if (!m.is_object()) throw ContentError(file, mf, "an object of clip or state name: clip");
        for (auto it = m.begin(); it != m.end(); ++it) {
            std::string f = ReadContext::Join(mf, it.key());
            // A key may be the name of a clip that the base's states use, or of a state in one of
            // its layers. A key that is neither would replace nothing, so it is refused.
            bool known = o->base->FindClip(it.key()) != nullptr;
            for (auto& l : o->base->layers) known |= l.FindState(it.key()) >= 0;
            if (!known)
                throw ContentError(file, f, "a clip or state name of \"" + o->base->name + "\"");
            // An inline clip is named after table and key: the entry attack of a table hero_fire
            // becomes hero_fire/attack.
            o->overrides[it.key()] = ClipRef(assets, it.value(), file, f, o->name + "/" + it.key());
        }
    }
    return o;
}

// Null means the section is absent, which is allowed; a section of the wrong type throws. The
// pointer refers into data and must not be kept beyond it.
const Json* Section(const Json& data, const std::string& file, const char* key) {
    if (!data.is_object())
        throw ContentError(file, "", "an object with clips, controllers or overrideControllers");
    if (!data.contains(key)) return nullptr;
    const Json& v = data[key];
    if (!v.is_array()) throw ContentError(file, key, "an array");
    return &v;
}

// Three passes over content/anim so every file's clips exist before any controller names
// them, and every controller before an override table builds on it.
[[maybe_unused]] const bool kClipsLoader = Assets::RegisterLoader(
    "anim", 20, [](Assets& assets, const Json& data, const std::string& file) {
        // The other two loaders do not repeat this test, so it has to stand before the return for
        // files without clips.
        CheckKeys(data, file, "", {"clips", "controllers", "overrideControllers"},
                  "an animation file");
        const Json* clips = Section(data, file, "clips");
        if (!clips) return;
        for (size_t i = 0; i < clips->size(); ++i) {
            std::string f = ReadContext::Element("clips", i);
            // A clip in this section must bring its own name, as there is no controller and state
            // to derive one from.
            if (!(*clips)[i].is_object() || !(*clips)[i].contains("name"))
                throw ContentError(file, ReadContext::Join(f, "name"), "a clip name");
            auto clip = AnimationClip::Parse((*clips)[i], file, f, "", assets);
            // The assets hold the clips added so far, so this finds a repeat within the file as
            // well as one from an earlier file.
            if (assets.Find<AnimationClip>(clip->name))
                throw ContentError(file, ReadContext::Join(f, "name"),
                                   "a unique clip name (\"" + clip->name + "\" is taken)");
            assets.Add(std::move(clip), file);
        }
    });
// Parsing a controller also adds its inline clips to the assets, so controllers and override
// tables read after it can name them.
[[maybe_unused]] const bool kControllersLoader = Assets::RegisterLoader(
    "anim", 21, [](Assets& assets, const Json& data, const std::string& file) {
        const Json* list = Section(data, file, "controllers");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string f = ReadContext::Element("controllers", i);
            auto c = AnimatorController::Parse(assets, (*list)[i], file, f);
            if (assets.Find<AnimatorController>(c->name))
                throw ContentError(file, ReadContext::Join(f, "name"),
                                   "a unique controller name (\"" + c->name + "\" is taken)");
            assets.Add(std::move(c), file);
        }
    });
[[maybe_unused]] const bool kOverridesLoader = Assets::RegisterLoader(
    "anim", 22, [](Assets& assets, const Json& data, const std::string& file) {
        const Json* list = Section(data, file, "overrideControllers");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string f = ReadContext::Element("overrideControllers", i);
            auto o = ParseOverride(assets, (*list)[i], file, f);
            if (assets.Find<AnimatorOverrideController>(o->name))
                throw ContentError(file, ReadContext::Join(f, "name"),
                                   "a unique override table name (\"" + o->name + "\" is taken)");
            assets.Add(std::move(o), file);
        }
    });

}  // namespace

// Returns the first match or -1. Callers must test for -1 before indexing; the position is what
// transitions and the animator store as the state.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Ignores the type, so a caller that needs a certain kind compares it afterwards, as
// ParseCondition and Animator::ParameterIndex do.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// Searches the clips the states were given in the controller, not those of an override table. A
// clip that is loaded but used by no state here is not found.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (auto& l : layers)
        for (auto& s : l.states)
            if (s.clip && s.clip->name == clipName) return s.clip;
    return nullptr;
}

// Accepts two shapes. Without "layers" the record doubles as its own single layer, with states and
// transitions at the top. With "layers" those keys belong inside each layer and are refused at the
// top. If a check throws, the unique_ptr frees the half-built controller.
std::unique_ptr<AnimatorController> AnimatorController::Parse(Assets& assets, const Json& j,
                                                              const std::string& file,
                                                              const std::string& field) {
    if (!j.is_object()) throw ContentError(file, field, "a controller object");
    bool shorthand = !j.contains("layers");
    if (shorthand)
        CheckKeys(j, file, field, {"name", "parameters", "defaultState", "states", "transitions"},
                  "a controller");
    else
        CheckKeys(j, file, field, {"name", "parameters", "layers"}, "a controller");
    auto c = std::make_unique<AnimatorController>();
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw ContentError(file, ReadContext::Join(field, "name"), "a controller name");
    c->name = j["name"].get<std::string>();
    if (j.contains("parameters"))
        ParseParameters(*c, j["parameters"], file, ReadContext::Join(field, "parameters"));
    if (shorthand) {
        // Added first and filled through the reference. ParseLayer adds no layers itself, so the
        // vector cannot move the layer while it is being filled.
        c->layers.emplace_back();
        ParseLayer(assets, *c, c->layers.back(), j, file, field, true, true);
    } else {
        const Json& ls = j["layers"];
        std::string lf = ReadContext::Join(field, "layers");
        if (!ls.is_array() || ls.empty())
            throw ContentError(file, lf, "an array of at least one layer");
        for (size_t i = 0; i < ls.size(); ++i) {
            c->layers.emplace_back();
            ParseLayer(assets, *c, c->layers.back(), ls[i], file, ReadContext::Element(lf, i),
                       i == 0, false);
            // FindLayer returns the first match, so a repeated name yields an earlier index: with
            // Base, Arms, Arms the third layer finds 1 instead of 2.
            if (c->FindLayer(c->layers.back().name) != static_cast<int>(i))
                throw ContentError(
                    file, ReadContext::Join(ReadContext::Element(lf, i), "name"),
                    "a unique layer name (\"" + c->layers.back().name + "\" repeats)");
        }
    }
    return c;
}

}  // namespace platform
