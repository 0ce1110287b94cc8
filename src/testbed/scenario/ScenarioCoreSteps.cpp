// The step kinds and wait conditions every scenario has: letting time pass, reading and
// setting fields, keys, and the conditions on units, sides and the run status.
#include <string>

#include "game/adventure/AdModeManager.h"
#include "game/frame/GameManager.h"
#include "game/units/BuffBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/text/Lang.h"
#include "testbed/scenario/ScenarioConditions.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioFields.h"
#include "testbed/scenario/ScenarioJson.h"
#include "testbed/scenario/ScenarioPlan.h"
#include "testbed/scenario/ScenarioProbes.h"
#include "testbed/scenario/ScenarioSteps.h"

namespace game {

namespace {

using platform::Json;
using J = ScenarioJson;

// ---- where a set or probe step reads: a unit by name, or a manager by component type ----

struct Subject {
    platform::GameObject* obj = nullptr;
    std::string name;    // in messages and probe lines
    std::string prefix;  // managers: their type, so plain field names mean that component
};

void CheckSubject(const ScenarioPlan& plan, const Json& step, const std::string& where) {
    bool unit = J::Has(step, "unit"), manager = J::Has(step, "manager");
    // Equal flags mean that neither key or both keys are given, and both cases are errors.
    if (unit == manager)
        throw ScenarioError(where,
                            "exactly one of \"unit\" (a spawned unit's name) and \"manager\" "
                            "(a component type such as \"PlayerManager\")");
    if (unit) {
        plan.UnitName(step, "unit", where);
        return;
    }
    std::string type = J::String(step, "manager", where);
    // Only the type name is tested here. Whether the world holds a live component of that type is
    // found out when the step runs, by ctx.Manager.
    if (!platform::ComponentRegistry::Find(type))
        throw ScenarioError(J::At(where, "manager"), "a registered component type (\"" + type +
                                                         "\" is not one in this build)");
}

// Looks the object up anew for each step, because the one behind a name may have been destroyed or
// reused since the last step. Both lookups throw when they find nothing, so obj is set in every
// Subject returned.
Subject SubjectOf(ScenarioContext& ctx, const Json& step, const std::string& where) {
    Subject s;
    if (J::Has(step, "unit")) {
        s.name = step["unit"].get<std::string>();
        s.obj = &ctx.Unit(s.name, J::At(where, "unit")).gameObject();
    } else {
        s.name = step["manager"].get<std::string>();
        s.obj = &ctx.Manager(s.name, J::At(where, "manager")).gameObject();
        // For "PlayerManager" this gives "PlayerManager."; a unit leaves the prefix empty, which
        // PathFor takes as "use the field name as written".
        s.prefix = s.name + ".";
    }
    return s;
}

// Turns a field name from the scenario into the path for ScenarioFields. On the manager
// "PlayerManager", "speed" becomes "PlayerManager.speed", while "PlayerManager.speed" and names
// starting with "Node." stay as they are. The rfind calls with position 0 are prefix tests. A name
// starting with some other component is prefixed too, so it is taken as lying inside the manager.
std::string PathFor(const Subject& s, const std::string& field) {
    if (s.prefix.empty() || field.rfind("Node.", 0) == 0 || field.rfind(s.prefix, 0) == 0)
        return field;
    return s.prefix + field;
}

// Tests only the form of the name; whether the object has such a field is not looked at until the
// step runs.
void CheckFieldName(const Json& v, const std::string& where) {
    if (!v.is_string() || v.get<std::string>().empty())
        throw ScenarioError(where, "a field name such as \"hp\" or \"UnitBace.hp\"");
}

// ---- set ----

void CheckSet(ScenarioPlan& plan, const Json& step, const std::string& where) {
    CheckSubject(plan, step, where);
    bool one = J::Has(step, "field"), many = J::Has(step, "fields");
    // The same test as for the subject: equal flags mean none or both. A lone "value" also ends
    // here, as it needs "field" beside it.
    if (one == many)
        throw ScenarioError(where,
                            "either \"field\" with \"value\", or \"fields\" (an object of field "
                            "names and values)");
    if (one) {
        CheckFieldName(step["field"], J::At(where, "field"));
        // The value only has to be present. Its type depends on the field, which is not known at
        // this point.
        J::Require(step, "value", where);
    } else {
        // In the "fields" form each value sits beside its own name, so a separate "value" would
        // belong to no field.
        if (J::Has(step, "value"))
            throw ScenarioError(J::At(where, "value"), "no \"value\" beside \"fields\"");
        const Json& f = step["fields"];
        if (!f.is_object() || f.empty())
            throw ScenarioError(J::At(where, "fields"), "an object of field names and values");
    }
}

void RunSet(ScenarioContext& ctx, const Json& step, const std::string& where) {
    Subject s = SubjectOf(ctx, step, where);
    if (J::Has(step, "field")) {
        // Write gets two places for its messages, one for the field name and one for the value,
        // since the two are separate keys in this form.
        ScenarioFields::Write(*s.obj, PathFor(s, step["field"].get<std::string>()), step["value"],
                              s.name, J::At(where, "field"), ctx.file(), J::At(where, "value"));
        return;
    }
    std::string fw = J::At(where, "fields");
    // The writes happen one after another with nothing to undo them: if one throws, the fields
    // before it keep their new values. Name and value share one place in the scenario here, so the
    // same path is passed twice.
    for (auto it = step["fields"].begin(); it != step["fields"].end(); ++it)
        ScenarioFields::Write(*s.obj, PathFor(s, it.key()), it.value(), s.name, J::At(fw, it.key()),
                              ctx.file(), J::At(fw, it.key()));
}

// ---- probe ----

void CheckProbe(ScenarioPlan& plan, const Json& step, const std::string& where) {
    int subjects = J::Has(step, "unit") + J::Has(step, "manager") + J::Has(step, "registries") +
                   J::Has(step, "run") + J::Has(step, "texts") + J::Has(step, "labels");
    if (subjects != 1)
        throw ScenarioError(where,
                            "exactly one of \"unit\", \"manager\", \"registries\", \"run\", "
                            "\"texts\" and \"labels\"");
    if (J::Has(step, "label") && !step["label"].is_string())
        throw ScenarioError(J::At(where, "label"), "a string");
    for (const char* key : {"registries", "run", "texts", "labels"}) {
        if (!J::Has(step, key)) continue;
        if (!J::Bool(step, key, where)) throw ScenarioError(J::At(where, key), "true");
        for (const char* other : {"fields", "buffs", "animator", "projectiles", "effects"})
            if (J::Has(step, other))
                throw ScenarioError(J::At(where, other), std::string("nothing beside \"") + key +
                                                             "\" (that probe prints a fixed set)");
        if (std::string(key) == "texts") plan.texts = true;
        return;
    }
    CheckSubject(plan, step, where);
    // What a unit probe reads besides fields; one view per probe, except that projectiles
    // and effects may be read together.
    const bool shots = J::Has(step, "projectiles") || J::Has(step, "effects");
    for (const char* key : {"buffs", "animator", "projectiles", "effects"}) {
        if (!J::Has(step, key)) continue;
        const bool alone = J::Has(step, "buffs") + J::Has(step, "animator") + shots == 1;
        if (!J::Has(step, "unit") || J::Has(step, "fields") || !alone || !J::Bool(step, key, where))
            throw ScenarioError(J::At(where, key),
                                "true, on a unit probe without \"fields\" (\"buffs\", "
                                "\"animator\" and \"projectiles\"/\"effects\" each on a probe "
                                "of their own)");
    }
    if (J::Has(step, "buffs") || J::Has(step, "animator") || shots) return;
    const Json& f = J::Require(step, "fields", where);
    if (!f.is_array() || f.empty())
        throw ScenarioError(J::At(where, "fields"), "a non-empty array of field names");
    for (size_t i = 0; i < f.size(); ++i) CheckFieldName(f[i], J::Index(J::At(where, "fields"), i));
}

// A null entry is printed as JSON null instead of being skipped, so the output keeps the list's
// length and order.
Json NamesOf(ScenarioContext& ctx, const UnitList& list) {
    Json a = Json::array();
    for (UnitBace* u : list) a.push_back(u ? Json(ctx.NameOf(&u->gameObject())) : Json());
    return a;
}

void RunProbe(ScenarioContext& ctx, const Json& step, const std::string& where) {
    Json line = Json::object();
    Json values = Json::object();
    if (J::Has(step, "registries")) {
        line["probe"] = "registries";
        GameManager* gm = GameManager::Instance();
        if (!gm) throw ScenarioError(where, "a game manager (there is none)");
        values["friends"] = NamesOf(ctx, gm->friendsBaceList);
        values["enemies"] = NamesOf(ctx, gm->enemyBaceList);
        values["friendsList"] = gm->friendsList.size();
        values["enemyList"] = gm->enemyList.size();
        values["friendsBulletsList"] = gm->friendsBulletsList.size();
        values["enemyBulletsList"] = gm->enemyBulletsList.size();
    } else if (J::Has(step, "run")) {
        line["probe"] = "run";
        AdModeManager* ad = AdModeManager::Instance();
        const char* status = ad ? platform::EnumName(ad->QuestStatus()) : nullptr;
        values["status"] = status ? Json(status) : Json();
        values["timeScale"] = ctx.world().clock().timeScale;
        values["frames"] = ctx.world().clock().frameCount;
        values["scene"] = ctx.world().activeSceneName();
        // Read only: asking for the system would create it and build a mesh.
        auto* nav = ctx.world().FindSystem<platform::NavigationSystem>();
        values["navMesh"] = nav ? Json(nav->hasMesh()) : Json();
    } else if (J::Has(step, "texts")) {
        line["probe"] = "texts";
        values = ScenarioProbes::Texts(ctx, where);
    } else if (J::Has(step, "labels")) {
        line["probe"] = "labels";
        values = ScenarioProbes::Labels(ctx);
    } else if (J::Has(step, "animator")) {
        line["probe"] = step["unit"];
        const std::string name = step["unit"].get<std::string>();
        values = ScenarioProbes::Animator(ctx.Unit(name, J::At(where, "unit")), name,
                                          J::At(where, "animator"));
    } else if (J::Has(step, "projectiles") || J::Has(step, "effects")) {
        line["probe"] = step["unit"];
        UnitBace& u = ctx.Unit(step["unit"].get<std::string>(), J::At(where, "unit"));
        if (J::Has(step, "projectiles"))
            values["projectiles"] = ScenarioProbes::Projectiles(ctx, u);
        if (J::Has(step, "effects")) values["effects"] = ScenarioProbes::Effects(ctx, u);
    } else if (J::Has(step, "buffs")) {
        line["probe"] = step["unit"];
        UnitBace& u = ctx.Unit(step["unit"].get<std::string>(), J::At(where, "unit"));
        for (auto& [name, ref] : u.BuffDic) {
            BuffBase* b = ref.Get();
            if (!b) continue;
            values[name] = Json{{"buffLv", b->buffLv},
                                {"value", b->value},
                                {"timeCount", b->timeCount},
                                {"destroyTime", b->destroyTime},
                                {"buffState", platform::EnumName(b->buffState)}};
        }
    } else {
        Subject s = SubjectOf(ctx, step, where);
        line["probe"] = s.name;
        const Json& f = step["fields"];
        for (size_t i = 0; i < f.size(); ++i) {
            std::string name = f[i].get<std::string>();
            values[name] = ScenarioFields::Read(*s.obj, PathFor(s, name), s.name,
                                                J::Index(J::At(where, "fields"), i));
        }
    }
    if (J::Has(step, "label")) line["label"] = step["label"];
    line["values"] = values;
    ctx.Emit(line);
}

// ---- wait ----

void CheckCondition(const ScenarioPlan& plan, const Json& c, const std::string& where) {
    // The size test has to come first: it makes c.begin() valid here and, later, in RunWait.
    if (!c.is_object() || c.size() != 1)
        throw ScenarioError(
            where, "a condition with one key: " + J::Alternatives(ScenarioConditions::Kinds()));
    // Kinds are looked up by name only now, when static initialisers have registered them, so a
    // new kind needs no change here.
    const ScenarioConditionKind* k = ScenarioConditions::Find(c.begin().key());
    if (!k)
        throw ScenarioError(J::At(where, c.begin().key()),
                            "a condition: " + J::Alternatives(ScenarioConditions::Kinds()) +
                                " (\"" + c.begin().key() + "\" is not one)");
    k->check(plan, c.begin().value(), J::At(where, c.begin().key()));
}

void CheckWait(ScenarioPlan& plan, const Json& step, const std::string& where) {
    bool seconds = J::Has(step, "seconds"), until = J::Has(step, "until");
    if (seconds == until)
        throw ScenarioError(where, "either \"seconds\" or \"until\" (a condition) with \"limit\"");
    if (seconds) {
        if (J::Has(step, "limit"))
            throw ScenarioError(J::At(where, "limit"), "no \"limit\" beside \"seconds\"");
        double s = J::Number(step, "seconds", where);
        // Zero is allowed: AdvanceTo then finds its time already reached and runs no frame.
        if (s < 0) throw ScenarioError(J::At(where, "seconds"), "0 seconds or more");
        plan.Advance(J::At(where, "seconds"), -1, s, s);
        return;
    }
    CheckCondition(plan, step["until"], J::At(where, "until"));
    double limit = J::Number(step, "limit", where);
    // With a limit of 0, WaitUntil would test the condition once and let no time pass.
    if (limit <= 0) throw ScenarioError(J::At(where, "limit"), "a time limit above 0 seconds");
    // The condition may hold at once or take until the limit, hence the range 0 to limit; a fixed
    // wait passes the same number twice.
    plan.Advance(J::At(where, "limit"), -1, 0, limit);
}

void RunWait(ScenarioContext& ctx, const Json& step, const std::string& where) {
    if (J::Has(step, "seconds")) {
        // Counted from the current time, not from the planned end of the last wait. Frames are
        // whole, so a wait may end slightly late and the next one starts from there.
        ctx.AdvanceTo(ctx.Now() + step["seconds"].get<double>(), J::At(where, "seconds"));
        return;
    }
    const Json& c = step["until"];
    const std::string cw = J::At(J::At(where, "until"), c.begin().key());
    // Not tested for null, because CheckCondition has refused unknown kinds. The pointer stays
    // valid during the wait, as a map does not move its entries when others are added.
    const ScenarioConditionKind* k = ScenarioConditions::Find(c.begin().key());
    // Errors from the condition point at its own key, while a halted clock is reported at "limit".
    bool met = ctx.WaitUntil([&] { return k->test(ctx, c.begin().value(), cw); },
                             step["limit"].get<double>(), J::At(where, "limit"));
    // Running out of time is not an error: the line says "met": false and the step returns
    // normally, so whoever reads the output has to look at that value.
    Json line = Json::object();
    line["until"] = c;
    line["met"] = met;
    ctx.Emit(line);
}

// ---- key ----

void CheckKey(ScenarioPlan&, const Json& step, const std::string& where) {
    std::string name = J::String(step, "key", where);
    // Key::None is the answer for an unknown name, so it can't be used as a key in a scenario.
    if (platform::KeyFromName(name) == platform::Key::None)
        throw ScenarioError(
            J::At(where, "key"),
            "a key name such as \"Q\", \"Alpha1\" or \"Space\" (\"" + name + "\" is not one)");
    J::Word(step, "action", where, {"press", "release"});
}

void RunKey(ScenarioContext& ctx, const Json& step, const std::string&) {
    // One step sends one change. How long a key is held follows from the steps placed between its
    // press and its release.
    ctx.world().System<platform::InputSystem>().InjectKey(
        platform::KeyFromName(step["key"].get<std::string>()),
        step["action"].get<std::string>() == "press");
}

// ---- language ----

void CheckLanguage(ScenarioPlan&, const Json& step, const std::string& where) {
    J::String(step, "code", where);
}

void RunLanguage(ScenarioContext&, const Json& step, const std::string& where) {
    const std::string code = step["code"].get<std::string>();
    if (!platform::Lang::SetCurrent(code)) {
        std::string known;
        for (const std::string& c : platform::Lang::Available())
            known += (known.empty() ? "" : ", ") + c;
        throw ScenarioError(J::At(where, "code"), "a language with a catalogue (" + known + ")");
    }
}

// ---- conditions ----

void CheckSide(const ScenarioPlan&, const Json& v, const std::string& where) {
    // Since only these two words pass, the "sideEmpty" test can treat whatever is not "enemy" as
    // the friendly side.
    if (!v.is_string() || (v != "enemy" && v != "friendly"))
        throw ScenarioError(where, "\"enemy\" or \"friendly\"");
}

[[maybe_unused]] const bool kRegistered = [] {
    ScenarioSteps::Register("set",
                            {{"unit", "manager", "field", "value", "fields"}, CheckSet, RunSet});
    ScenarioSteps::Register(
        "probe", {{"unit", "manager", "registries", "run", "texts", "labels", "fields", "buffs",
                   "animator", "projectiles", "effects", "label"},
                  CheckProbe,
                  RunProbe});
    ScenarioSteps::Register("wait", {{"seconds", "until", "limit"}, CheckWait, RunWait});
    ScenarioSteps::Register("key", {{"key", "action"}, CheckKey, RunKey});
    ScenarioSteps::Register("language", {{"code"}, CheckLanguage, RunLanguage});

    ScenarioConditions::Register(
        "dead", {[](const ScenarioPlan& plan, const Json& v, const std::string& where) {
                     // The string test comes first because get would throw an error of its own,
                     // without the place in the scenario. plan.units is filled as steps are
                     // checked, so a unit spawned further down is refused.
                     if (!v.is_string() || !plan.units.count(v.get<std::string>()))
                         throw ScenarioError(where,
                                             "the name of a unit spawned by an earlier step");
                 },
                 [](ScenarioContext& ctx, const Json& v, const std::string&) {
                     // FindUnit and not Unit: a unit that is gone, or whose object was reused,
                     // counts as dead, where Unit would throw.
                     UnitBace* u = ctx.FindUnit(v.get<std::string>());
                     return !u || u->hp <= 0;
                 }});
    ScenarioConditions::Register(
        "sideEmpty", {CheckSide, [](ScenarioContext&, const Json& v, const std::string& where) {
                          GameManager* gm = GameManager::Instance();
                          // Without a manager there are no lists to look at, so this throws rather
                          // than reporting the side as empty.
                          if (!gm) throw ScenarioError(where, "a game manager (there is none)");
                          return v == "enemy" ? gm->enemyBaceList.empty()
                                              : gm->friendsBaceList.empty();
                      }});
    ScenarioConditions::Register(
        "status", {[](const ScenarioPlan&, const Json& v, const std::string& where) {
                       QuestStatus s;
                       if (!v.is_string() || !platform::EnumFromName(v.get<std::string>(), s))
                           throw ScenarioError(
                               where, "a run status: \"battle\", \"next\", \"clear\" or \"over\"");
                   },
                   [](ScenarioContext&, const Json& v, const std::string&) {
                       QuestStatus s{};
                       // The result is ignored because the check has already accepted this word.
                       platform::EnumFromName(v.get<std::string>(), s);
                       AdModeManager* ad = AdModeManager::Instance();
                       // A missing mode manager counts as "not yet", so the wait goes on and may
                       // end at its limit.
                       return ad && ad->QuestStatus() == s;
                   }});
    return true;
}();

}  // namespace
}  // namespace game
