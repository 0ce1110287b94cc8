#include "game/adventure/AdMapRecord.h"

#include <cmath>
#include <limits>

#include "game/adventure/AdSceneManager.h"
#include "game/adventure/GrassClearance.h"
#include "game/adventure/RoomGraph.h"
#include "game/adventure/SpawnEnemDate.h"
#include "platform/content/Assets.h"

namespace game {

namespace {

using platform::Json;
using platform::RecordChecks;

std::string Num(float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Item(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

void NeedTemplate(const RecordChecks& need, const std::string& field, const std::string& name) {
    need(platform::Assets::Get().TemplateJson(name) != nullptr, field,
         "the name of a template (\"" + name + "\" not found)");
}

// The wave table as the scene manager will read it, read here first so that its errors name
// the field where the author wrote it.
void ValidateWaveTable(const Json& sm, const RecordChecks& need) {
    need(sm.is_object(), "sceneManager", "the scene manager's fields");
    need(sm.contains("enemDate"), "sceneManager.enemDate", "a wave table (missing)");
    const auto table = platform::ReadValue<std::vector<SpawnEnemDate>>(
        sm["enemDate"], need.at().Field("sceneManager").Field("enemDate"));
    need(!table.empty(), "sceneManager.enemDate", "a wave table with at least one entry");
    long long total = 0;  // wide: each weight is an int, their sum need not be
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string f = Item("sceneManager.enemDate", i);
        need(table[i].enemy.Get() != nullptr, f + ".enemy", "the name of a monster template");
        need(table[i].count >= 0, f + ".count", "a weight of 0 or more");
        total += table[i].count;
    }
    need(total >= 1, "sceneManager.enemDate", "weights that add up to at least 1");
    // The wave draw sums the weights as an int.
    need(total <= std::numeric_limits<int>::max(), "sceneManager.enemDate",
         "weights that add up to at most " + std::to_string(std::numeric_limits<int>::max()));
}

}  // namespace

void GrassSpec::Validate(const RecordChecks& need) const {
    need(size.x >= 1 && size.y >= 1, "size", "at least [1, 1]");
}

void SpikeSpec::Validate(const RecordChecks& need) const {
    need(count >= 1 && count <= 16, "count", "1 to 16 spikes");
    need(along == "x" || along == "z", "along", "\"x\" or \"z\"");
}

void SpringSpec::Validate(const RecordChecks& need) const {
    need(itemType == "Hp" || itemType == "Mp", "itemType", "\"Hp\" or \"Mp\"");
}

void RoomLayout::Validate(const RecordChecks& need) const {
    for (size_t i = 0; i < warps.size(); ++i)
        need(warps[i].size() >= 2, Item("warps", i), "a ring of at least 2 pads [x, z]");
}

void PreviewStage::Validate(const RecordChecks& need) const {
    const int wave = AdSceneManager::kMaxWave;
    need(points.size() >= static_cast<size_t>(wave), "points",
         "an array of at least " + std::to_string(wave) +
             " preview points [x, z] (the largest wave)");
}

void AdMapRecord::Validate(const RecordChecks& need) const {
    auto atLeast = [&](float v, const char* field, float min) {
        need(v >= min, field, "a number of at least " + Num(min));
    };
    atLeast(roomPitch, "roomPitch", 12);
    atLeast(wallHeight, "wallHeight", 0.5f);
    atLeast(doorWidth, "doorWidth", 1);
    need(doorWidth <= roomPitch - 4, "doorWidth", "a gap narrower than the room pitch less 4");
    atLeast(doorDepth, "doorDepth", 1.5f);
    atLeast(leafHeight, "leafHeight", 0.5f);
    atLeast(doorSink, "doorSink", 0.5f);
    atLeast(doorSpeed, "doorSpeed", 0.01f);

    const int wave = AdSceneManager::kMaxWave;
    need(
        spawnPoints.size() >= static_cast<size_t>(wave), "spawnPoints",
        "an array of at least " + std::to_string(wave) + " spawn points [x, z] (the largest wave)");
    const float inner = roomPitch / 2 - 1;
    for (size_t i = 0; i < spawnPoints.size(); ++i)
        need(std::fabs(spawnPoints[i].x) <= inner && std::fabs(spawnPoints[i].y) <= inner,
             Item("spawnPoints", i), "a point inside the room (within " + Num(inner) + ")");

    need(!layouts.empty(), "layouts", "an array of at least 1 room layouts");
    need(roomLayouts.size() == static_cast<size_t>(RoomGraph::kRooms), "roomLayouts",
         "a layout index for each of the " + std::to_string(RoomGraph::kRooms) + " rooms");
    for (size_t i = 0; i < roomLayouts.size(); ++i)
        need(roomLayouts[i] >= 0 && static_cast<size_t>(roomLayouts[i]) < layouts.size(),
             Item("roomLayouts", i), "an index into layouts");

    // Where monsters rise stays clear of the grass, and no two patches of a layout touch.
    CheckGrassPatchesApart(layouts, need);
    CheckSpawnPointsClearOfGrass(spawnPoints, layouts, need);

    ValidateWaveTable(sceneManager, need);
    NeedTemplate(need, "portal", portal);
    NeedTemplate(need, "door", door);
    NeedTemplate(need, "wall", wall);
}

AdMapRecord AdMapRecord::Read(const Json& record, const platform::ReadContext& at) {
    AdMapRecord r;
    platform::FieldsOf<AdMapRecord>().ReadObject(r, record, at, {"type"});
    platform::ValidateRecord(r, at);
    return r;
}

}  // namespace game
