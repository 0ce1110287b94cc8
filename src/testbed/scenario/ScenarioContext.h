#pragma once
// The state of one scenario run that the step kinds share: the world and its headless
// driver, the units spawned by name, the output stream, and the ways to let game time pass.
//
// Time: Now() is the world's scaled game time in seconds (0 when the run starts). Time only
// passes inside AdvanceTo and WaitUntil, in whole frames of the driver's frame delta. Both
// refuse to spin forever when the time scale is 0: after kStallFrames frames without game
// time passing they throw ScenarioError.
//
// Output: Emit writes one JSON object per line, "t" (game time rounded to milliseconds)
// first. Numbers that are exactly single-precision values are printed in their shortest
// single-precision form (0.3, not 0.30000001192092896); references to live objects are
// printed as the scenario's unit name, or the object's name.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "platform/content/Json.h"
#include "platform/core/Ref.h"

namespace platform {
class Component;
class GameObject;
class HeadlessDriver;
class World;
}  // namespace platform

namespace game {

class UnitBace;

class ScenarioContext {
public:
    using Json = platform::Json;
    static constexpr long kStallFrames = 600;

    ScenarioContext(platform::World& world, platform::HeadlessDriver& driver, std::ostream& out,
                    std::string file);

    platform::World& world() { return world_; }
    platform::HeadlessDriver& driver() { return driver_; }
    const std::string& file() const { return file_; }

    // --- units by scenario name ---
    void AddUnit(const std::string& name, UnitBace& unit, const std::string& templateName);
    /// The unit, or nullptr when the name is unknown, its object no longer exists, or the
    /// object went back to the pool and a later spawn took it again under another name.
    UnitBace* FindUnit(const std::string& name) const;
    /// The unit; throws ScenarioError at where when it no longer exists.
    UnitBace& Unit(const std::string& name, const std::string& where) const;
    /// Scenario name of the unit on that object, else the object's name; "" for null.
    std::string NameOf(const platform::GameObject* obj) const;

    /// The first live component (in object creation order) whose registered type name is
    /// typeName; throws ScenarioError at where when none exists.
    platform::Component& Manager(const std::string& typeName, const std::string& where) const;

    // --- time ---
    double Now() const;
    /// Runs frames until game time t (no frame when it is already reached).
    void AdvanceTo(double t, const std::string& where);
    /// Tests pred now and after each frame until it holds or `limit` seconds of game time
    /// have passed. Returns whether it held.
    bool WaitUntil(const std::function<bool()>& pred, double limit, const std::string& where);

    // --- output ---
    void Emit(Json fields);
    Json Clean(const Json& value) const;

private:
    void StepFrame(const std::string& where, long& stalled);

    platform::World& world_;
    platform::HeadlessDriver& driver_;
    std::ostream& out_;
    std::string file_;
    struct Spawned {
        platform::Ref<platform::GameObject> obj;
        platform::Ref<UnitBace> unit;
        std::string templateName;
    };
    std::map<std::string, Spawned> units_;
};

}  // namespace game
