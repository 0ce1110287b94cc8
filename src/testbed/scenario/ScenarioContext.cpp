/*
 * Runs the world frame by frame for a scenario and writes what happened as JSON lines. Units are
 * kept by name behind refs, so a name can outlive its object and lookups have to allow for that.
 * AdvanceTo and WaitUntil both let time pass through StepFrame, which ends a wait on a halted
 * clock with an error. Emit sends field values through Clean, which uses NameOf to print live
 * objects under their scenario names.
 */
#include "testbed/scenario/ScenarioContext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "testbed/scenario/ScenarioError.h"

namespace game {

ScenarioContext::ScenarioContext(platform::World& world, platform::HeadlessDriver& driver,
                                 std::ostream& out, std::string file)
    : world_(world), driver_(driver), out_(out), file_(std::move(file)) {}

void ScenarioContext::AddUnit(const std::string& name, UnitBace& unit,
                              const std::string& templateName) {
    // A unit that died went back to the pool and is handed out again: its old name no
    // longer means it.
    for (auto& [n, s] : units_)
        if (s.obj.Get() == &unit.gameObject()) {
            // The entry stays but its refs are emptied: if "a" died and "b" now gets the same
            // object, FindUnit("a") gives null and Unit("a") throws instead of acting on "b".
            s.obj.Reset();
            s.unit.Reset();
        }
    units_[name] = Spawned{platform::Ref<platform::GameObject>(&unit.gameObject()),
                           platform::Ref<UnitBace>(&unit), templateName};
}

UnitBace* ScenarioContext::FindUnit(const std::string& name) const {
    auto it = units_.find(name);
    return it == units_.end() ? nullptr : it->second.unit.Get();
}

UnitBace& ScenarioContext::Unit(const std::string& name, const std::string& where) const {
    UnitBace* u = FindUnit(name);
    if (!u)
        throw ScenarioError(where,
                            "a unit that still exists (\"" + name +
                                "\" was destroyed, or taken from the pool again by a later spawn)");
    return *u;
}

std::string ScenarioContext::NameOf(const platform::GameObject* obj) const {
    // An emptied entry holds a null ref, so without this test a null obj would match it and be
    // given that unit's name.
    if (!obj) return "";
    for (auto& [name, s] : units_)
        if (s.obj.Get() == obj) return name;
    return obj->name();
}

platform::Component& ScenarioContext::Manager(const std::string& typeName,
                                              const std::string& where) const {
    for (platform::GameObject* o : world_.objects()) {
        if (o->isDestroying()) continue;
        for (auto& c : o->components()) {
            // Of may give null for a component, so t is tested before its name is read.
            const platform::ComponentType* t = platform::ComponentRegistry::Of(*c);
            if (t && t->name == typeName) return *c;
        }
    }
    throw ScenarioError(where, "a live " + typeName + " in the world (there is none)");
}

double ScenarioContext::Now() const { return world_.clock().time; }

void ScenarioContext::StepFrame(const std::string& where, long& stalled) {
    double before = Now();
    driver_.Frames(1);
    // A frame that moves the clock restarts the count, so it takes 600 still frames in a row to
    // throw, not 600 spread over a long wait.
    if (Now() > before) {
        stalled = 0;
    } else if (++stalled >= kStallFrames) {
        throw ScenarioError(where,
                            "game time to pass (the time scale is 0 and the game clock stood "
                            "still for " +
                                std::to_string(kStallFrames) + " frames)");
    }
}

void ScenarioContext::AdvanceTo(double t, const std::string& where) {
    long stalled = 0;
    // The slack absorbs the rounding of summed frame deltas, as the headless driver does.
    while (Now() + 1e-6 < t) StepFrame(where, stalled);
}

bool ScenarioContext::WaitUntil(const std::function<bool()>& pred, double limit,
                                const std::string& where) {
    double end = Now() + limit;
    long stalled = 0;
    while (!pred()) {
        // The limit is tested after pred, so a condition that comes true on the last frame still
        // counts as met.
        if (Now() + 1e-6 >= end) return false;
        StepFrame(where, stalled);
    }
    return true;
}

namespace {
platform::Json SingleForm(double d) {
    if (d == 0) return 0.0;  // no "-0.0" from a turned node
    float f = static_cast<float>(d);
    // Only a double that survives the trip through float is shortened: 0.5 does, while 0.1 comes
    // back as about 0.100000001 and is returned unchanged.
    if (!std::isfinite(d) || static_cast<double>(f) != d) return d;
    char buf[32];
    // The shortest text that identifies f, read back as a double, gives the value that prints
    // briefly.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}
}  // namespace

ScenarioContext::Json ScenarioContext::Clean(const Json& value) const {
    if (value.is_number_float()) return SingleForm(value.get<double>());
    if (value.is_array()) {
        Json a = Json::array();
        for (auto& e : value) a.push_back(Clean(e));
        return a;
    }
    if (value.is_object()) {
        // A live object reference carries its handle; print its name so runs compare.
        if (value.size() == 1 && value.contains("live") && value["live"].is_array() &&
            value["live"].size() == 2) {
            const platform::Handle h{value["live"][0].get<uint32_t>(),
                                     value["live"][1].get<uint32_t>()};
            for (platform::GameObject* o : world_.objects())
                if (o->handle() == h) return NameOf(o);
            return "<destroyed>";
        }
        Json o = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) o[it.key()] = Clean(it.value());
        return o;
    }
    return value;
}

void ScenarioContext::Emit(Json fields) {
    Json line = Json::object();
    line["t"] = std::round(Now() * 1000.0) / 1000.0;
    // A field named "t" is dropped, or it would replace the time set above.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (it.key() != "t") line[it.key()] = Clean(it.value());
    out_ << line.dump() << "\n";
}

}  // namespace game
