// The "call" step: runs one of a unit's own operations directly, with its arguments given in
// the file, for what a designer or tester wants to trigger without the skill or AI code
// around it. The operations are a table of names with the kinds of their arguments; each
// kind is checked before the run and converted when the step runs, so adding an operation
// is one row.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/GameManager.h"
#include "game/units/Skill.h"
#include "game/units/UnitBace.h"
#include "platform/content/EnumNames.h"
#include "platform/content/FieldTable.h"
#include "platform/content/ReadContext.h"
#include "platform/math/ColorRGBA.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioJson.h"
#include "testbed/scenario/ScenarioPlan.h"
#include "testbed/scenario/ScenarioSteps.h"

namespace game {

namespace {

using platform::Json;
using J = ScenarioJson;

// Selects both the check and the error text of an argument. A new kind needs a case in Expected
// and in CheckArg, plus a reader for the operations to call.
enum class Kind { Colour, Bool, Point, Text, SkillData, Slot, Side };

// The highlight colours the game manager holds, by their names there.
const std::vector<std::pair<std::string, platform::ColorRGBA>>& Colours() {
    // Built on the first call and kept, so the colours are copies taken at that moment. Having
    // them inside a function also means that registering the step at start-up does not read the
    // game manager's statics.
    static const std::vector<std::pair<std::string, platform::ColorRGBA>> c = {
        {"ColorNorHit", GameManager::ColorNorHit},
        {"ColorIsDie", GameManager::ColorIsDie},
        {"ColorInGrass", GameManager::ColorInGrass},
        {"ColorIsLock", GameManager::ColorIsLock},
        {"ColorOutlineFriendly", GameManager::ColorOutlineFriendly}};
    return c;
}

std::vector<std::string> ColourNames() {
    std::vector<std::string> n;
    for (auto& [name, c] : Colours()) n.push_back(name);
    return n;
}

// The switch has no default, which lets a compiler warn when a new kind lacks its text; the empty
// string after it only satisfies the return type.
std::string Expected(Kind k) {
    switch (k) {
        case Kind::Colour: return "a colour of the game manager: " + J::Alternatives(ColourNames());
        case Kind::Bool: return "true or false";
        case Kind::Point: return "[x, y, z]";
        case Kind::Text: return "a non-empty string";
        case Kind::SkillData:
            return "a skill: {\"unit\": NAME, \"slot\": SLOT} (that unit's skill, with its kit's "
                   "action) or a skill record in the content format";
        case Kind::Slot:
            return "a slot: \"passive\", \"attack\", \"skill\", \"ultimate\" or \"item\"";
        case Kind::Side: return "\"enemy\", \"friendly\" or \"none\"";
    }
    return "";
}

// Arguments are matched by position. The name is never looked up in the step and shows up only in
// the signature of an error message.
struct Argument {
    const char* name;
    Kind kind;
};

using Runner = void (*)(ScenarioContext&, UnitBace&, const Json& args, const std::string& where);

// The order of args is a contract with run, which picks its values by index: a[1] must be the
// second entry here. As run is a plain function pointer, its lambda cannot capture anything.
struct Operation {
    std::vector<Argument> args;
    Runner run;
};

// ---- reading arguments (the check and the run read them the same way) ----

platform::ColorRGBA ColourArg(const Json& v, const std::string& where) {
    // A value that is not a string skips the search and ends in the same error as an unknown
    // colour name.
    if (v.is_string())
        for (auto& [name, c] : Colours())
            if (v.get<std::string>() == name) return c;
    throw ScenarioError(where, Expected(Kind::Colour));
}

bool BoolArg(const Json& v, const std::string& where) {
    if (!v.is_boolean()) throw ScenarioError(where, Expected(Kind::Bool));
    return v.get<bool>();
}

// Has its own wording instead of Expected, to say that the three entries must also be numbers.
platform::Vec3 PointArg(const Json& v, const std::string& where) {
    float f[3];
    if (!platform::ReadContext::Floats(v, f, 3)) throw ScenarioError(where, "[x, y, z] of numbers");
    return {f[0], f[1], f[2]};
}

std::string TextArg(const Json& v, const std::string& where) {
    if (!v.is_string() || v.get<std::string>().empty())
        throw ScenarioError(where, Expected(Kind::Text));
    return v.get<std::string>();
}

SkillAni SlotArg(const Json& v, const std::string& where) {
    SkillAni a{};
    if (!v.is_string() || !platform::EnumFromName(v.get<std::string>(), a))
        throw ScenarioError(where, Expected(Kind::Slot));
    return a;
}

// "none" becomes a null list and needs no game manager. The other two sides give a pointer to the
// manager's own list, not a copy, and fail when there is no manager.
ColliderList* SideArg(const Json& v, const std::string& where) {
    if (v == "none") return nullptr;
    GameManager* gm = GameManager::Instance();
    if (v == "enemy" || v == "friendly") {
        if (!gm) throw ScenarioError(where, "a game manager (there is none)");
        return v == "enemy" ? &gm->enemyList : &gm->friendsList;
    }
    throw ScenarioError(where, Expected(Kind::Side));
}

// The "unit" key alone decides how an object is read. {"slot": "attack"} without it counts as a
// skill record, not as an incomplete reference.
bool IsSkillReference(const Json& v) { return v.is_object() && v.contains("unit"); }

// A reference is checked for stray keys, the unit's name and a valid slot; anything else must be
// readable as a complete record.
void CheckSkillArg(const ScenarioPlan& plan, const Json& v, const std::string& where) {
    if (!v.is_object()) throw ScenarioError(where, Expected(Kind::SkillData));
    if (IsSkillReference(v)) {
        J::OnlyKeys(v, where, {"unit", "slot"}, "a skill of another unit");
        plan.UnitName(v, "unit", where);
        SlotArg(J::Require(v, "slot", where), J::At(where, "slot"));
        return;
    }
    // The probe is discarded. Reading into it brings out errors in the record before the run, with
    // the file and the path of this argument to locate them.
    Skill probe;
    platform::ReadContext rc;
    rc.file = plan.file;
    rc.path = where;
    platform::FieldsOf<Skill>().ReadObject(probe, v, rc);
}

// Most kinds are checked by calling the reader that the run uses and dropping the result, so the
// two cannot drift apart.
void CheckArg(const ScenarioPlan& plan, Kind k, const Json& v, const std::string& where) {
    switch (k) {
        case Kind::Colour: ColourArg(v, where); return;
        case Kind::Bool: BoolArg(v, where); return;
        case Kind::Point: PointArg(v, where); return;
        case Kind::Text: TextArg(v, where); return;
        case Kind::SkillData: CheckSkillArg(plan, v, where); return;
        case Kind::Slot: SlotArg(v, where); return;
        case Kind::Side:
            // Compares the words only, because SideArg would also demand a game manager, which is
            // a matter for the run and not for the form of the file.
            if (v != "none" && v != "enemy" && v != "friendly")
                throw ScenarioError(where, Expected(Kind::Side));
            return;
    }
}

// Gives the place of one argument, built from the step's place, "args" and the index, so that an
// error points at the exact entry.
std::string ArgWhere(const std::string& where, size_t i) {
    return J::Index(J::At(where, "args"), i);
}

// ---- the operations ----

const std::map<std::string, Operation>& Operations() {
    // Keys are the names a step writes in "op", with the spelling used here. The runners index
    // their arguments without testing the size, relying on CheckCall having compared the count.
    // Being a map, the table lists its names in sorted order in the unknown-operation error:
    // ChangSkill, Init, LookAtPos and so on.
    static const std::map<std::string, Operation> ops = {
        {"SetMaterialColor",
         {{{"color", Kind::Colour}, {"changgeNow", Kind::Bool}},
          [](ScenarioContext&, UnitBace& u, const Json& a, const std::string& w) {
              u.SetMaterialColor(ColourArg(a[0], ArgWhere(w, 0)), BoolArg(a[1], ArgWhere(w, 1)));
          }}},
        {"LookAtPos",
         {{{"tarPos", Kind::Point}},
          [](ScenarioContext&, UnitBace& u, const Json& a, const std::string& w) {
              u.LookAtPos(PointArg(a[0], ArgWhere(w, 0)));
          }}},
        {"PlayAnime",
         {{{"animName", Kind::Text}, {"isBool", Kind::Bool}, {"On", Kind::Bool}},
          [](ScenarioContext&, UnitBace& u, const Json& a, const std::string& w) {
              u.PlayAnime(TextArg(a[0], ArgWhere(w, 0)), BoolArg(a[1], ArgWhere(w, 1)),
                          BoolArg(a[2], ArgWhere(w, 2)));
          }}},
        {"ChangSkill",
         {{{"newSkillData", Kind::SkillData}, {"oldSkillAni", Kind::Slot}, {"isAdd", Kind::Bool}},
          [](ScenarioContext& ctx, UnitBace& u, const Json& a, const std::string& w) {
              const std::string sw = ArgWhere(w, 0);
              // This is the slot to change on the unit being called. The slot inside a reference
              // is a different one: it says which skill to take from the other unit.
              const SkillAni slot = SlotArg(a[1], ArgWhere(w, 1));
              const bool isAdd = BoolArg(a[2], ArgWhere(w, 2));
              if (IsSkillReference(a[0])) {
                  // Another unit's record, as the party manager hands a companion's skill on.
                  UnitBace& from = ctx.Unit(a[0]["unit"].get<std::string>(), J::At(sw, "unit"));
                  // A reference to the record held by the other unit, not a copy made here, so
                  // ChangSkill is handed that unit's live skill.
                  Skill& s = from.skills.Slot(SlotArg(a[0]["slot"], J::At(sw, "slot")));
                  u.ChangSkill(s, slot, isAdd);
                  return;
              }
              // Starts from a default Skill, so this object holds defaults wherever the record
              // sets nothing. The context carries the same kind of file and path as in
              // CheckSkillArg, which keeps the messages alike.
              Skill data;
              platform::ReadContext rc;
              rc.file = ctx.file();
              rc.path = sw;
              platform::FieldsOf<Skill>().ReadObject(data, a[0], rc);
              u.ChangSkill(data, slot, isAdd);
          }}},
        {"SetGroup",
         {{{"group", Kind::Side}},
          [](ScenarioContext&, UnitBace& u, const Json& a, const std::string& w) {
              u.SetGroup(SideArg(a[0], ArgWhere(w, 0)));
          }}},
        {"Init",
         {{}, [](ScenarioContext&, UnitBace& u, const Json&, const std::string&) { u.Init(); }}},
    };
    return ops;
}

// For error messages: the row for PlayAnime gives "PlayAnime(animName, isBool, On)", and one
// without arguments gives "Init()".
std::string Signature(const std::string& name, const Operation& op) {
    std::string s = name + "(";
    for (size_t i = 0; i < op.args.size(); ++i) s += (i ? ", " : "") + std::string(op.args[i].name);
    return s + ")";
}

// Works from the outside in: the unit, then the operation, then the number of arguments, then each
// argument's kind. Every stage relies on the one before it, as the expected count and kinds are
// known only once the operation is found.
void CheckCall(ScenarioPlan& plan, const Json& step, const std::string& where) {
    plan.UnitName(step, "unit", where);
    const std::string name = J::String(step, "op", where);
    auto it = Operations().find(name);
    if (it == Operations().end()) {
        std::vector<std::string> known;
        for (auto& [n, op] : Operations()) known.push_back(n);
        throw ScenarioError(J::At(where, "op"), "an operation: " + J::Alternatives(known) + " (\"" +
                                                    name + "\" is not one)");
    }
    const Operation& op = it->second;
    // Missing args count as an empty list, so Init can be written without them. LookAtPos without
    // args fails with "1 argument in a list for LookAtPos(tarPos)".
    static const Json kNone = Json::array();
    const Json& args = J::Has(step, "args") ? step["args"] : kNone;
    if (!args.is_array() || args.size() != op.args.size())
        throw ScenarioError(J::At(where, "args"), std::to_string(op.args.size()) + " argument" +
                                                      (op.args.size() == 1 ? "" : "s") +
                                                      " in a list for " + Signature(name, op));
    // The count has been compared by now, so both lists can be walked with one index.
    for (size_t i = 0; i < op.args.size(); ++i)
        CheckArg(plan, op.args[i].kind, args[i], ArgWhere(where, i));
}

// Expects a step that has passed CheckCall: an unknown operation here would surface as a standard
// library exception from at(), without the step's place in it.
void RunCall(ScenarioContext& ctx, const Json& step, const std::string& where) {
    UnitBace& u = ctx.Unit(step["unit"].get<std::string>(), J::At(where, "unit"));
    const Operation& op = Operations().at(step["op"].get<std::string>());
    static const Json kNone = Json::array();
    op.run(ctx, u, J::Has(step, "args") ? step["args"] : kNone, where);
}

// Registers the step while static objects are initialised, handing over the accepted keys, the
// check and the run.
[[maybe_unused]] const bool kRegistered =
    ScenarioSteps::Register("call", {{"unit", "op", "args"}, CheckCall, RunCall});

}  // namespace
}  // namespace game
