#include "testbed/run/RunJson.h"

#include <cmath>

#include "platform/content/Json.h"

namespace testbed {

namespace {
double Centi(double s) { return std::round(s * 100) / 100; }

const char* RuneText(game::RuneName r) {
    const char* n = game::NameOf(r);
    return *n ? n : "none";
}
}  // namespace

std::string RunJsonLine(const game::SimId& sim, const RunSummary& run,
                        const game::RunRecord& record) {
    using platform::Json;
    Json j;
    j["sim_version"] = sim.version;
    j["sim_content"] = sim.contentHash;
    j["seed"] = run.seed;
    j["hero"] = run.hero;
    j["companions"] = run.companions;
    j["loadout"] = run.loadout;
    j["result"] = run.result;
    j["rooms_reached"] = record.fightCount;
    j["rooms_cleared"] = record.cleared;
    j["game_seconds"] = Centi(run.gameSeconds);
    j["run_seconds"] = Centi(record.ended ? record.endTime - record.startTime : 0);

    Json fights = Json::array();
    for (int i = 0; i < record.fightCount; ++i) {
        const game::RunRecord::Fight* f = record.FightAt(i);
        if (!f) break;
        Json offered = Json::array();
        for (int o = 0; o < f->offerCount; ++o)
            offered.push_back({{"rune", RuneText(f->offered[static_cast<size_t>(o)])},
                               {"rank", f->offeredRank[static_cast<size_t>(o)]}});
        fights.push_back(
            {{"room", i + 1},
             {"monsters", f->monsters},
             {"seconds", Centi(f->seconds)},
             {"cleared", f->cleared},
             {"offered", offered},
             {"picked",
              f->picked == game::RuneName::none ? Json(nullptr) : Json(RuneText(f->picked))}});
    }
    j["fights"] = fights;

    Json dealt = Json::object();
    for (int s = 0; s < game::kHitSources; ++s)
        dealt[game::HitSourceName(static_cast<game::HitSource>(s))] =
            record.heroDamage[static_cast<size_t>(s)];
    Json mates = Json::object();
    for (size_t c = 0; c < 2; ++c)
        if (record.hasCompanion[c]) {
            const std::string name = game::NameOf(record.companionKind[c]);
            mates[name] = mates.value(name, int64_t{0}) + record.companionDamage[c];
        }
    dealt["companions"] = mates;
    dealt["other_friendly"] = record.otherFriendlyDamage;
    dealt["field"] = record.fieldDamage;
    j["damage_dealt"] = dealt;

    Json taken = Json::object();
    for (int k = 0; k < game::kUnitKinds; ++k)
        if (const int64_t d = record.takenByKind[static_cast<size_t>(k)]; d > 0)
            taken[game::NameOf(static_cast<game::UnitName>(k))] = d;
    if (record.takenFromField > 0) taken["field"] = record.takenFromField;
    j["damage_taken"] = taken;

    if (record.heroFell)
        j["killed_by"] = {{"kind", record.killerKnown ? game::NameOf(record.killerKind) : "field"},
                          {"skill", record.killerSource == game::HitSource::unknown
                                        ? "none"
                                        : game::HitSourceName(record.killerSource)},
                          {"damage_type", game::NameOf(record.killerType)}};
    else
        j["killed_by"] = nullptr;
    j["runes_gained"] = run.gained;
    j["runes_kept"] = run.kept;
    return j.dump();
}

}  // namespace testbed
