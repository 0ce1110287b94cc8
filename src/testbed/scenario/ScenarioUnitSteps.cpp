// The step kinds that act on units: spawning from a template, casting and cooling a skill
// slot, and dealing damage.
#include <string>

#include "game/adventure/SpawnEnemDate.h"
#include "game/ai/AiBase.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/content/EnumNames.h"
#include "platform/content/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavMeshAgent.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioFields.h"
#include "testbed/scenario/ScenarioJson.h"
#include "testbed/scenario/ScenarioPlan.h"
#include "testbed/scenario/ScenarioSteps.h"

namespace game {

namespace {

using platform::Json;
using J = ScenarioJson;

// ---- spawn ----

void CheckSpawn(ScenarioPlan& plan, const Json& step, const std::string& where) {
    // Takes a spawn apart before any step runs, so RunSpawn can read the required keys directly.
    // Nothing is created here.
    std::string name = J::String(step, "name", where);
    // plan.units holds the names of the spawns checked so far. Two steps that both spawn "a"
    // therefore fail at the second one, before the first has run.
    if (plan.units.count(name))
        throw ScenarioError(J::At(where, "name"),
                            "a new unit name (\"" + name + "\" is spawned already)");
    std::string tpl = J::String(step, "template", where);
    // The template is loaded already at check time: RunSpawn loads it by the same name and
    // dereferences the result without a null test, so a bad name has to stop here.
    platform::GameObject* t = platform::Assets::Get().Load(tpl);
    if (!t)
        throw ScenarioError(J::At(where, "template"),
                            "the name of a template (\"" + tpl + "\" not found)");
    // RunSpawn uses the UnitBace component without testing for it, which makes this a precondition
    // of the run.
    if (!t->GetComponent<UnitBace>())
        throw ScenarioError(J::At(where, "template"),
                            "a unit template (\"" + tpl + "\" carries no UnitBace)");
    // The hero joins through the party manager and not through a side, so "side" may be left out
    // for it, and "friendly" is the one value accepted.
    bool hero = J::Bool(step, "hero", where, false);
    if (hero) {
        if (J::Has(step, "side") &&
            J::Word(step, "side", where, {"enemy", "friendly", "none"}) != "friendly")
            throw ScenarioError(J::At(where, "side"), "\"friendly\" or no side for the hero");
    } else {
        // RunSpawn reads "side" for every unit that is not the hero without asking whether the key
        // is there, so the word is checked here unconditionally.
        J::Word(step, "side", where, {"enemy", "friendly", "none"});
    }
    // These two calls are made for their checks alone. The values are dropped, and RunSpawn reads
    // them again with the same defaults.
    J::Vector3(step, "position", where, {});
    J::Number(step, "facing", where, 0);
    if (J::Int(step, "level", where, 0) < 0)
        throw ScenarioError(J::At(where, "level"), "a level of 0 or more");
    if (J::Has(step, "fields") && !step["fields"].is_object())
        throw ScenarioError(J::At(where, "fields"), "an object of field names and values");
    if (J::Has(step, "ai") && !step["ai"].is_boolean() && !step["ai"].is_object())
        throw ScenarioError(J::At(where, "ai"), "true, false or a spawn entry object");
    // Entered last, when the whole record has passed, so that later spawns find the name taken.
    plan.units[name] = tpl;
}

// Works in a fixed order: find the managers, take and place the object, register the name, write
// the data, Init, join a side, and start the AI. Keys without a default are read straight from the
// step because CheckSpawn has passed them.
void RunSpawn(ScenarioContext& ctx, const Json& step, const std::string& where) {
    const std::string name = step["name"].get<std::string>();
    const std::string tpl = step["template"].get<std::string>();
    const bool hero = J::Bool(step, "hero", where, false);
    GameManager* gm = GameManager::Instance();
    if (!gm) throw ScenarioError(where, "a game manager (there is none)");
    // Looked up only for a hero, and before the pool is asked for an object, so a missing party
    // manager ends the step with nothing spawned.
    PlayerManager* pm = hero ? PlayerManager::Instance() : nullptr;
    if (hero && !pm)
        throw ScenarioError(J::At(where, "hero"),
                            "a party manager to take the hero (the game manager has none)");

    // Units come from the pool, as every spawner of the game takes them.
    platform::Node* node = PoolManager::Instance().GetObj(*platform::Assets::Get().Load(tpl));
    platform::GameObject& obj = node->gameObject();
    UnitBace* unit = obj.GetComponent<UnitBace>();
    node->SetPosition(J::Vector3(step, "position", where, {}));
    node->SetRotation(
        platform::Quat::Euler(0, static_cast<float>(J::Number(step, "facing", where, 0)), 0));
    // The name is registered before the fields are written and before Init, so the context already
    // has the unit if one of those later parts throws.
    ctx.AddUnit(name, *unit, tpl);

    // Template data first (level, then the listed fields), so Init computes from it.
    unit->lv = J::Int(step, "level", where, 0);
    // Each entry is written separately under its own key, and its error path is extended by that
    // key, so a bad value is reported at the entry and not at the whole "fields" object.
    if (J::Has(step, "fields")) {
        std::string fw = J::At(where, "fields");
        for (auto it = step["fields"].begin(); it != step["fields"].end(); ++it)
            ScenarioFields::Write(obj, it.key(), it.value(), name, J::At(fw, it.key()), ctx.file(),
                                  J::At(fw, it.key()));
    }
    unit->Init();
    if (hero) {
        pm->SetHero(unit);
    } else {
        // "enemy" and "friendly" pick the game manager's two lists; the remaining word, "none",
        // gives the unit a null group.
        std::string side = step["side"].get<std::string>();
        unit->SetGroup(side == "enemy"      ? &gm->enemyList
                       : side == "friendly" ? &gm->friendsList
                                            : nullptr);
    }

    // An absent "ai" and false both leave the controller without an Init call from this step. true
    // calls Init with nullptr, and an object calls it with a spawn entry read from the step.
    if (!J::Has(step, "ai") || step["ai"] == false) return;
    AiBase* ai = unit->ai.Get();
    if (!ai)
        throw ScenarioError(J::At(where, "ai"),
                            "a unit with an AI controller (\"" + name + "\" has none)");
    if (step["ai"].is_object()) {
        // The entry is a local, so the pointer passed to Init is good only during that call. rc
        // carries the scenario file and the path of "ai" for use in reading errors.
        SpawnEnemDate entry;
        platform::ReadContext rc;
        rc.file = ctx.file();
        rc.path = J::At(where, "ai");
        platform::FieldsOf<SpawnEnemDate>().ReadObject(entry, step["ai"], rc);
        ai->Init(&entry);
    } else {
        ai->Init(nullptr);
    }
}

// ---- skills ----

void CheckSlot(ScenarioPlan& plan, const Json& step, const std::string& where) {
    // Shared by "spelld" and "cold". The five words listed here are the slot names that SlotOf may
    // pass on.
    plan.UnitName(step, "unit", where);
    J::Word(step, "slot", where, {"passive", "attack", "skill", "ultimate", "item"});
}

// Dereferences the result of StringToSkill without a null test and so relies on CheckSlot having
// limited the word. A new slot name has to be known to both.
Skill& SlotOf(ScenarioContext& ctx, const Json& step, const std::string& where) {
    UnitBace& u = ctx.Unit(step["unit"].get<std::string>(), J::At(where, "unit"));
    return *u.StringToSkill(step["slot"].get<std::string>());
}

// ---- damage ----

void CheckDamage(ScenarioPlan& plan, const Json& step, const std::string& where) {
    plan.UnitName(step, "unit", where);
    // Unlike the unit, the attacker may be missing: RunDamage turns an absent or null value into a
    // null attacker.
    plan.UnitName(step, "attacker", where, true);
    J::Number(step, "amount", where);
    DamageType type;
    // The key's presence and its string type are tested first, because get<std::string>() on
    // another JSON type would throw the library's own error in place of a ScenarioError. The
    // parsed type is dropped; only success counts.
    if (!step.contains("type") || !step["type"].is_string() ||
        !platform::EnumFromName(step["type"].get<std::string>(), type))
        throw ScenarioError(
            J::At(where, "type"),
            "a damage type: \"no\", \"self\", \"attack\", \"skill\", \"heal\" or \"poison\"");
}

void RunDamage(ScenarioContext& ctx, const Json& step, const std::string& where) {
    UnitBace& u = ctx.Unit(step["unit"].get<std::string>(), J::At(where, "unit"));
    UnitBace* attacker = nullptr;
    // An explicit null is treated like a missing key, so a scenario can write out that nobody
    // dealt the damage.
    if (J::Has(step, "attacker") && !step["attacker"].is_null())
        attacker = &ctx.Unit(step["attacker"].get<std::string>(), J::At(where, "attacker"));
    DamageType type{};
    // The result is ignored because CheckDamage has already converted this same name.
    platform::EnumFromName(step["type"].get<std::string>(), type);
    u.TakeDamage(static_cast<float>(step["amount"].get<double>()), attacker, type);
}

// The speed factors are properties: setting one updates the animator and the gait.
ScenarioFields::Property SpeedProperty(float (UnitBace::*get)() const,
                                       void (UnitBace::*set)(float)) {
    // The member pointers are captured by value, so this one builder serves both MoveSpeed and
    // AttackSpeed.
    ScenarioFields::Property p;
    // has is the type test for the other two functions: they use static_cast, which is valid only
    // for a component that has accepted.
    p.has = [](const platform::Component& c) {
        return dynamic_cast<const UnitBace*>(&c) != nullptr;
    };
    p.get = [get](const platform::Component& c) {
        return Json((static_cast<const UnitBace&>(c).*get)());
    };
    p.set = [set](platform::Component& c, const Json& v, const platform::ReadContext& rc) {
        // Converted through the float codec with the caller's read context, and only then handed
        // to the setter.
        float f = 0;
        platform::FieldCodec<float>::Read(f, v, rc);
        (static_cast<UnitBace&>(c).*set)(f);
    };
    return p;
}

// The unit's relations are set by code, not content; they read as the other unit's name.
ScenarioFields::Property RelationProperty(platform::Ref<UnitBace> UnitBace::*member) {
    // No set is assigned, so it stays empty, like the nullptr given for "isOnNavMesh" below.
    ScenarioFields::Property p;
    p.has = [](const platform::Component& c) {
        return dynamic_cast<const UnitBace*>(&c) != nullptr;
    };
    p.get = [member](const platform::Component& c) {
        // The relation may be empty or its unit gone; a null object is then written.
        UnitBace* other = (static_cast<const UnitBace&>(c).*member).Get();
        return platform::detail::WriteObjectRef(other ? &other->gameObject() : nullptr,
                                                platform::WriteContext{});
    };
    return p;
}

// Runs the lambda during static initialization for its side effects; the bool exists only to give
// that call a place. The functions it names must be declared above it.
[[maybe_unused]] const bool kRegistered = [] {
    ScenarioFields::RegisterProperty(
        "isOnNavMesh",
        {[](const platform::Component& c) {
             return dynamic_cast<const platform::NavMeshAgent*>(&c) != nullptr;
         },
         [](const platform::Component& c) {
             return Json(static_cast<const platform::NavMeshAgent&>(c).isOnNavMesh());
         },
         nullptr});
    ScenarioFields::RegisterProperty("target", RelationProperty(&UnitBace::target));
    ScenarioFields::RegisterProperty("owner", RelationProperty(&UnitBace::owner));
    ScenarioFields::RegisterProperty("MoveSpeed",
                                     SpeedProperty(&UnitBace::MoveSpeed, &UnitBace::SetMoveSpeed));
    ScenarioFields::RegisterProperty(
        "AttackSpeed", SpeedProperty(&UnitBace::AttackSpeed, &UnitBace::SetAttackSpeed));
    // The braces fill a ScenarioStepKind in order: keys, check, run. A key that check or run reads
    // belongs in the first list too. None of the checks registered here moves plan.cursor itself.
    ScenarioSteps::Register("spawn", {{"name", "template", "side", "position", "facing", "level",
                                       "hero", "ai", "fields"},
                                      CheckSpawn,
                                      RunSpawn});
    ScenarioSteps::Register(
        "spelld", {{"unit", "slot"},
                   CheckSlot,
                   [](ScenarioContext& ctx, const Json& step, const std::string& where) {
                       // The unit is looked up here to cast and again inside SlotOf to find the
                       // skill; both use the same name, so the skill belongs to the caster.
                       UnitBace& u =
                           ctx.Unit(step["unit"].get<std::string>(), J::At(where, "unit"));
                       u.Spelld(SlotOf(ctx, step, where));
                   }});
    ScenarioSteps::Register(
        "cold", {{"unit", "slot", "plus"},
                 [](ScenarioPlan& plan, const Json& step, const std::string& where) {
                     // Adds only the optional "plus" to the slot check. Its default of 0 is
                     // repeated in run, and the two have to stay equal.
                     CheckSlot(plan, step, where);
                     J::Number(step, "plus", where, 0);
                 },
                 [](ScenarioContext& ctx, const Json& step, const std::string& where) {
                     UnitBace& u = ctx.Unit(step["unit"].get<std::string>(), J::At(where, "unit"));
                     u.Cold(SlotOf(ctx, step, where),
                            static_cast<float>(J::Number(step, "plus", where, 0)));
                 }});
    ScenarioSteps::Register("damage",
                            {{"unit", "amount", "attacker", "type"}, CheckDamage, RunDamage});
    return true;
}();

}  // namespace
}  // namespace game
