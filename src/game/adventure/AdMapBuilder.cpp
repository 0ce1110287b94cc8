#include "game/adventure/AdMapBuilder.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/adventure/AdSceneManager.h"
#include "game/adventure/GrassClearance.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldTable.h"
#include "platform/core/World.h"

namespace game {

namespace {

using platform::Json;

constexpr int kRows = 4;
constexpr int kColumns = 3;
constexpr int kRooms = kRows * kColumns;
constexpr int kDoors = 17;

// Door numbers of the room graph: between room 3k and its side rooms, and between room i
// and room i + 3 of the next row.
struct DoorLink {
    int a, b;
};
constexpr std::array<DoorLink, kDoors> kDoorRooms = {{
    {0, 3},
    {0, 1},
    {0, 2},
    {1, 4},
    {2, 5},
    {3, 6},
    {3, 4},
    {3, 5},
    {4, 7},
    {5, 8},
    {6, 9},
    {6, 7},
    {6, 8},
    {7, 10},
    {8, 11},
    {9, 10},
    {9, 11},
}};

// Colours of the map, so a room reads at a glance.
constexpr std::array<std::array<float, 3>, 3> kFloorColours = {
    {{0.42f, 0.38f, 0.33f}, {0.36f, 0.39f, 0.33f}, {0.38f, 0.35f, 0.40f}}};

class Reader {
public:
    Reader(const Json& record, const std::string& file, const std::string& where)
        : r_(record), file_(file), where_(where) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& expected) const {
        throw platform::ContentError(file_, where_ + "." + field, expected);
    }
    const Json& Get(const std::string& key) const {
        if (!r_.contains(key)) Fail(key, "a value (missing)");
        return r_[key];
    }
    float Number(const std::string& key, float min) const {
        const Json& j = Get(key);
        if (!j.is_number()) Fail(key, "a number of at least " + Num(min));
        float v = 0;
        platform::FieldCodec<float>::Read(v, j, Context(key));
        if (v < min) Fail(key, "a number of at least " + Num(min));
        return v;
    }
    /// A whole number the int type holds (content never wraps around).
    int Int(const Json& j, const std::string& field) const {
        int v = 0;
        platform::FieldCodec<int>::Read(v, j, Context(field));
        return v;
    }
    platform::ReadContext Context(const std::string& field) const {
        return platform::ReadContext{file_, where_ + "." + field};
    }
    static std::string Num(float v) {
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // [x, z] pairs, [x, y, z] triples.
    std::array<float, 2> XZ(const Json& j, const std::string& field) const {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            Fail(field, "[x, z]");
        return {j[0].get<float>(), j[1].get<float>()};
    }
    std::array<float, 3> XYZ(const Json& j, const std::string& field) const {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
            !j[2].is_number())
            Fail(field, "[x, y, z]");
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    const Json& Array(const Json& j, const std::string& field, size_t min,
                      const std::string& what) const {
        if (!j.is_array() || j.size() < min)
            Fail(field, "an array of at least " + std::to_string(min) + " " + what);
        return j;
    }
    const Json& record() const { return r_; }
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

private:
    const Json& r_;
    const std::string& file_;
    const std::string& where_;
};

// The value of key in obj, or null when obj has no such key (a reference that stays valid).
const Json& Opt(const Json& obj, const char* key) {
    static const Json none;
    return obj.is_object() && obj.contains(key) ? obj[key] : none;
}

Json V3(float x, float y, float z) { return Json::array({x, y, z}); }

Json Child(const std::string& path) { return Json{{"child", path}}; }

// A box that blocks: a static collider (walls stop projectiles and dashes) and its look.
Json Block(const std::string& name, float x, float z, float yaw, float length, float height,
           float depth, const std::string& model, std::array<float, 3> colour) {
    Json look = {
        {"name", "Look"},
        {"scale", V3(length, height, depth)},
        {"components",
         Json::array({Json{
             {"type", "ModelRenderer"},
             {"model", model},
             {"material", {{"_Color", Json::array({colour[0], colour[1], colour[2], 1})}}}}})}};
    return {{"name", name},
            {"tag", "obj"},
            {"position", V3(x, 0, z)},
            {"rotation", V3(0, yaw, 0)},
            {"components", Json::array({Json{{"type", "BoxCollider"},
                                             {"size", V3(length, height, depth)},
                                             {"center", V3(0, height / 2, 0)}}})},
            {"children", Json::array({look})}};
}

struct Map {
    float pitch = 22, wallHeight = 2.4f, doorWidth = 3.2f, doorDepth = 4, leafHeight = 3,
          doorSink = 6, doorSpeed = 1;

    // Room centres: the middle column at x = 0, room 3k+1 on -x, 3k+2 on +x.
    float RoomX(int room) const {
        const int c = room % kColumns;
        return c == 0 ? 0.0f : c == 1 ? -pitch : pitch;
    }
    float RoomZ(int room) const { return static_cast<float>(room / kColumns) * pitch; }
};

// A wall segment between two lines, with a door gap in its middle when gap is set.
void AddWall(Json& walls, const Map& m, const std::string& name, float cx, float cz, bool alongX,
             bool gap) {
    const float yaw = alongX ? 0.0f : 90.0f;
    const std::array<float, 3> stone = {0.5f, 0.47f, 0.44f};
    if (!gap) {
        walls.push_back(
            Block(name, cx, cz, yaw, m.pitch + 1, m.wallHeight, 1, "adventure/block", stone));
        return;
    }
    const float piece = (m.pitch + 1 - m.doorWidth) / 2;
    const float off = m.doorWidth / 2 + piece / 2;
    for (int s = -1; s <= 1; s += 2) {
        const float dx = alongX ? s * off : 0.0f;
        const float dz = alongX ? 0.0f : s * off;
        walls.push_back(Block(name + (s < 0 ? "a" : "b"), cx + dx, cz + dz, yaw, piece,
                              m.wallHeight, 1, "adventure/block", stone));
    }
}

Json Door(const Map& m, int index) {
    const DoorLink link = kDoorRooms[static_cast<size_t>(index)];
    // Doors between rows sit in walls along x; doors within a row in walls along z.
    const bool alongX = link.b == link.a + kColumns;
    const float x = (m.RoomX(link.a) + m.RoomX(link.b)) / 2;
    const float z = (m.RoomZ(link.a) + m.RoomZ(link.b)) / 2;
    const std::string name = "Door" + std::to_string(index);
    Json leafLook = {
        {"name", "Look"},
        {"scale", V3(m.doorWidth, m.leafHeight, 0.5f)},
        {"components",
         Json::array({Json{{"type", "ModelRenderer"}, {"model", "adventure/door_leaf"}}})}};
    Json leaf = {{"name", "Leaf"}, {"children", Json::array({leafLook})}};
    Json frame = {
        {"name", name},
        {"position", V3(x, 0, z)},
        {"rotation", V3(0, alongX ? 0.0f : 90.0f, 0)},
        {"components", Json::array({Json{{"type", "DoorMove"},
                                         {"door", Child("Doors/" + name + "/Leaf")},
                                         {"speed", m.doorSpeed},
                                         {"moveWay", "down"}},
                                    Json{{"type", "BoxCollider"},
                                         {"isTrigger", true},
                                         {"size", V3(m.doorWidth, m.wallHeight, m.doorDepth)},
                                         {"center", V3(0, m.wallHeight / 2, 0)}},
                                    Json{{"type", "NavMeshObstacle"},
                                         {"size", V3(m.doorWidth + 0.2f, m.doorSink, 1.2f)},
                                         {"center", V3(0, 0, 0)}}})},
        {"children", Json::array({leaf})}};
    return frame;
}

// Small deterministic jitter for blade placement (the map must not draw from the game's
// random stream).
float Jitter(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000u) / 1000.0f - 0.5f;
}

Json GrassPatch(const Reader& rd, const Json& g, const std::string& field, int n) {
    if (!g.is_object()) rd.Fail(field, "{\"at\": [x, z], \"size\": [w, d]}");
    const auto at = rd.XZ(Opt(g, "at"), field + ".at");
    const auto size = rd.XZ(Opt(g, "size"), field + ".size");
    if (size[0] < 1 || size[1] < 1) rd.Fail(field + ".size", "at least [1, 1]");
    Json blades = Json::array();
    const float step = 0.7f;
    const int nx = static_cast<int>(size[0] / step), nz = static_cast<int>(size[1] / step);
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            const float bx = -size[0] / 2 + step * (static_cast<float>(i) + 0.5f) +
                             Jitter(i + n * 31, k) * 0.35f;
            const float bz = -size[1] / 2 + step * (static_cast<float>(k) + 0.5f) +
                             Jitter(k + n * 17, i) * 0.35f;
            const float s = 1.1f + Jitter(i * 7, k * 3) * 0.4f;
            blades.push_back(
                {{"name", "Blade"},
                 {"position", V3(bx, 0, bz)},
                 {"scale", V3(s, s * 1.4f, s)},
                 {"components", Json::array({Json{{"type", "ModelRenderer"},
                                                  {"model", "grass_tuft"},
                                                  {"material", {{"blend", "transparent"}}}}})}});
        }
    Json volume = {{"name", "Volume"},
                   {"components", Json::array({Json{{"type", "GrassItemCtrl"}},
                                               Json{{"type", "BoxCollider"},
                                                    {"isTrigger", true},
                                                    {"size", V3(size[0], 2, size[1])},
                                                    {"center", V3(0, 1, 0)}}})},
                   {"children", blades}};
    return {{"name", "Grass" + std::to_string(n)},
            {"position", V3(at[0], 0, at[1])},
            {"children", Json::array({volume})}};
}

Json Spikes(const Reader& rd, const Json& s, const std::string& field, int n) {
    if (!s.is_object()) rd.Fail(field, "{\"at\": [x, z], \"count\": n, \"along\": \"x\" or \"z\"}");
    const auto at = rd.XZ(Opt(s, "at"), field + ".at");
    const int count = s.value("count", 3);
    if (count < 1 || count > 16) rd.Fail(field + ".count", "1 to 16 spikes");
    const std::string along = s.value("along", "x");
    if (along != "x" && along != "z") rd.Fail(field + ".along", "\"x\" or \"z\"");
    Json kids = Json::array();
    for (int i = 0; i < count; ++i) {
        const float o = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 1.2f;
        kids.push_back({{"name", "Spike" + std::to_string(i)},
                        {"position", along == "x" ? V3(o, 0, 0) : V3(0, 0, o)},
                        {"components", Json::array({Json{{"type", "SticksItemCtrl"}},
                                                    Json{{"type", "BoxCollider"},
                                                         {"isTrigger", true},
                                                         {"size", V3(1.1f, 0.6f, 1.1f)},
                                                         {"center", V3(0, 0.3f, 0)}},
                                                    Json{{"type", "ModelRenderer"},
                                                         {"model", "adventure/spikes"}}})}});
    }
    return {{"name", "Spikes" + std::to_string(n)},
            {"position", V3(at[0], 0, at[1])},
            {"components", Json::array({Json{{"type", "ItemGroup"}}})},
            {"children", kids}};
}

Json Spring(const Reader& rd, const Json& s, const std::string& field, int n) {
    if (!s.is_object()) rd.Fail(field, "{\"at\": [x, z], \"itemType\": \"Hp\" or \"Mp\"}");
    const auto at = rd.XZ(Opt(s, "at"), field + ".at");
    const std::string type = s.value("itemType", "Hp");
    if (type != "Hp" && type != "Mp") rd.Fail(field + ".itemType", "\"Hp\" or \"Mp\"");
    return {{"name", "Spring" + std::to_string(n)},
            {"position", V3(at[0], 0, at[1])},
            {"components", Json::array({Json{{"type", "SpawnItemCtrl"}, {"itemType", type}},
                                        Json{{"type", "ModelRenderer"},
                                             {"model", type == "Hp" ? "adventure/spring_hp"
                                                                    : "adventure/spring_mp"}}})}};
}

Json WarpRing(const Reader& rd, const Json& w, const std::string& field, int n) {
    rd.Array(w, field, 2, "pads [x, z]");
    Json pads = Json::array();
    for (size_t i = 0; i < w.size(); ++i) {
        const auto p = rd.XZ(w[i], field + "[" + std::to_string(i) + "]");
        pads.push_back({{"name", "Pad" + std::to_string(i)},
                        {"position", V3(p[0], 0, p[1])},
                        {"components", Json::array({Json{{"type", "WarpPointBase"}},
                                                    Json{{"type", "BoxCollider"},
                                                         {"isTrigger", true},
                                                         {"size", V3(1.2f, 1, 1.2f)},
                                                         {"center", V3(0, 0.5f, 0)}},
                                                    Json{{"type", "ModelRenderer"},
                                                         {"model", "adventure/warp_pad"}}})}});
    }
    return {{"name", "Warps" + std::to_string(n)},
            {"components",
             Json::array({Json{{"type", "ItemGroup"}}, Json{{"type", "WarpPointGroup"}}})},
            {"children", pads}};
}

// Cover pieces block agents with an obstacle instead of being baked into the mesh, so the
// wall-widening tool can grow them.
Json Cover(const Reader& rd, const Json& c, const std::string& field, int n, bool& horizontal) {
    if (!c.is_object()) rd.Fail(field, "{\"at\": [x, z], \"size\": [w, d], \"horizontal\": bool}");
    const auto at = rd.XZ(Opt(c, "at"), field + ".at");
    const auto size = rd.XZ(Opt(c, "size"), field + ".size");
    horizontal = c.value("horizontal", true);
    const float h = 1.2f;
    Json piece = {
        {"name", "Piece"},
        {"tag", "obj"},
        {"components", Json::array({Json{{"type", "BoxCollider"},
                                         {"size", V3(size[0], h, size[1])},
                                         {"center", V3(0, h / 2, 0)}},
                                    Json{{"type", "NavMeshObstacle"},
                                         {"size", V3(size[0], h, size[1])},
                                         {"center", V3(0, h / 2, 0)}}})},
        {"children",
         Json::array({Json{{"name", "Look"},
                           {"scale", V3(size[0], h, size[1])},
                           {"components", Json::array({Json{{"type", "ModelRenderer"},
                                                            {"model", "adventure/crate"}}})}}})}};
    return {{"name", "Cover" + std::to_string(n)},
            {"position", V3(at[0], 0, at[1])},
            {"children", Json::array({piece})}};
}

void ValidateWaveTable(const Reader& rd, const Json& sm) {
    static const Json kOne = 1;
    if (!sm.contains("enemDate")) rd.Fail("sceneManager.enemDate", "a wave table (missing)");
    const Json& t = sm["enemDate"];
    if (!t.is_array() || t.empty())
        rd.Fail("sceneManager.enemDate", "a wave table with at least one entry");
    long long total = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string f = "sceneManager.enemDate[" + std::to_string(i) + "]";
        if (!t[i].is_object() || !t[i].contains("enemy") || !t[i]["enemy"].is_string())
            rd.Fail(f + ".enemy", "the name of a monster template");
        if (!platform::Assets::Get().Load(t[i]["enemy"].get<std::string>()))
            rd.Fail(f + ".enemy", "the name of a monster template (\"" +
                                      t[i]["enemy"].get<std::string>() + "\" not found)");
        const Json& c = t[i].contains("count") ? t[i]["count"] : kOne;
        if (!c.is_number_integer()) rd.Fail(f + ".count", "a weight of 0 or more");
        const int count = rd.Int(c, f + ".count");
        if (count < 0) rd.Fail(f + ".count", "a weight of 0 or more");
        total += count;  // wide: each weight is an int, their sum need not be
    }
    if (total < 1) rd.Fail("sceneManager.enemDate", "weights that add up to at least 1");
    // The wave draw sums the weights as an int.
    if (total > std::numeric_limits<int>::max())
        rd.Fail("sceneManager.enemDate", "weights that add up to at most " +
                                             std::to_string(std::numeric_limits<int>::max()));
}

}  // namespace

Json AdMapBuilder::Build(const Json& record, const std::string& file, const std::string& where) {
    const Reader rd(record, file, where);
    Map m;
    m.pitch = rd.Number("roomPitch", 12);
    m.wallHeight = rd.Number("wallHeight", 0.5f);
    m.doorWidth = rd.Number("doorWidth", 1);
    if (m.doorWidth > m.pitch - 4)
        rd.Fail("doorWidth", "a gap narrower than the room pitch less 4");
    m.doorDepth = rd.Number("doorDepth", 1.5f);
    m.leafHeight = rd.Number("leafHeight", 0.5f);
    m.doorSink = rd.Number("doorSink", 0.5f);
    m.doorSpeed = rd.Number("doorSpeed", 0.01f);
    const auto heroStart = rd.XYZ(rd.Get("heroStart"), "heroStart");

    const int wave = AdSceneManager::kMaxWave;
    const Json& spawn = rd.Array(rd.Get("spawnPoints"), "spawnPoints", static_cast<size_t>(wave),
                                 "spawn points [x, z] (the largest wave)");
    const float inner = m.pitch / 2 - 1;
    for (size_t i = 0; i < spawn.size(); ++i) {
        const auto p = rd.XZ(spawn[i], "spawnPoints[" + std::to_string(i) + "]");
        if (std::fabs(p[0]) > inner || std::fabs(p[1]) > inner)
            rd.Fail("spawnPoints[" + std::to_string(i) + "]",
                    "a point inside the room (within " + Reader::Num(inner) + ")");
    }
    const Json& stage = rd.Get("previewStage");
    if (!stage.is_object())
        rd.Fail("previewStage", "{\"position\": [x, y, z], \"points\": [[x, z], ...]}");
    const auto stagePos = rd.XYZ(Opt(stage, "position"), "previewStage.position");
    const Json& stagePoints =
        rd.Array(Opt(stage, "points"), "previewStage.points", static_cast<size_t>(wave),
                 "preview points [x, z] (the largest wave)");

    const Json& layouts = rd.Array(rd.Get("layouts"), "layouts", 1, "room layouts");
    const Json& roomLayouts = rd.Get("roomLayouts");
    if (!roomLayouts.is_array() || roomLayouts.size() != kRooms)
        rd.Fail("roomLayouts",
                "a layout index for each of the " + std::to_string(kRooms) + " rooms");
    std::array<size_t, kRooms> layoutOf{};
    for (size_t i = 0; i < roomLayouts.size(); ++i) {
        const std::string f = "roomLayouts[" + std::to_string(i) + "]";
        if (!roomLayouts[i].is_number_integer()) rd.Fail(f, "an index into layouts");
        const int li = rd.Int(roomLayouts[i], f);
        if (li < 0 || static_cast<size_t>(li) >= layouts.size())
            rd.Fail(f, "an index into layouts");
        layoutOf[i] = static_cast<size_t>(li);
    }

    // Where monsters rise stays clear of the grass, and no two patches of a layout touch.
    std::vector<std::array<float, 2>> spawnAt;
    for (size_t i = 0; i < spawn.size(); ++i)
        spawnAt.push_back(rd.XZ(spawn[i], "spawnPoints[" + std::to_string(i) + "]"));
    LayoutGrass grass(layouts.size());
    for (size_t li = 0; li < layouts.size(); ++li) {
        const Json& patches = Opt(layouts[li], "grass");
        if (!patches.is_array()) continue;  // a missing or malformed list is reported below
        for (size_t g = 0; g < patches.size(); ++g) {
            const std::string f =
                "layouts[" + std::to_string(li) + "].grass[" + std::to_string(g) + "]";
            grass[li].push_back({rd.XZ(Opt(patches[g], "at"), f + ".at"),
                                 rd.XZ(Opt(patches[g], "size"), f + ".size")});
        }
    }
    CheckGrassPatchesApart(grass, rd.file(), rd.where());
    CheckSpawnPointsClearOfGrass(spawnAt, grass, rd.file(), rd.where());

    const Json& smData = rd.Get("sceneManager");
    if (!smData.is_object()) rd.Fail("sceneManager", "the scene manager's fields");
    ValidateWaveTable(rd, smData);

    // ---- the progression manager and its preview stage ----
    Json points = Json::array();
    for (size_t i = 0; i < stagePoints.size(); ++i) {
        const auto p = rd.XZ(stagePoints[i], "previewStage.points[" + std::to_string(i) + "]");
        points.push_back({{"name", "Show" + std::to_string(i)},
                          {"position", V3(p[0], 0, p[1])},
                          {"rotation", V3(0, 180, 0)}});
    }
    Json stageFloor = {
        {"name", "Floor"},
        {"scale", V3(12, 1, 6)},
        {"components",
         Json::array({Json{{"type", "ModelRenderer"}, {"model", "adventure/floor"}}})}};
    Json showGroup = {{"name", "SpawnShow"},
                      {"position", V3(stagePos[0] - heroStart[0], stagePos[1] - heroStart[1],
                                      stagePos[2] - heroStart[2])},
                      {"children", Json::array({stageFloor})}};
    for (auto& p : points) showGroup["children"].push_back(p);
    Json mode = {
        {"name", "AdModeManager"},
        {"position", V3(heroStart[0], heroStart[1], heroStart[2])},
        {"components",
         Json::array({Json{{"type", "AdModeManager"}, {"SpawnShowGroup", Child("SpawnShow")}}})},
        {"children", Json::array({showGroup})}};

    // ---- the map ----
    Json rooms = Json::array();
    Json horizontalCover = Json::array(), verticalCover = Json::array();
    for (int r = 0; r < kRooms; ++r) {
        const float x = m.RoomX(r), z = m.RoomZ(r);
        const std::string name = "Room" + std::to_string(r);
        Json sp = Json::array();
        for (size_t i = 0; i < spawn.size(); ++i) {
            const float px = spawn[i][0].get<float>(), pz = spawn[i][1].get<float>();
            // Each monster rises facing the room's centre.
            const float yaw = std::atan2(-px, -pz) * 57.29578f;
            sp.push_back({{"name", "P" + std::to_string(i)},
                          {"position", V3(px, 0, pz)},
                          {"rotation", V3(0, yaw, 0)}});
        }
        const auto colour = kFloorColours[static_cast<size_t>(r) % kFloorColours.size()];
        Json kids = Json::array(
            {Json{{"name", "Floor"},
                  {"position", V3(0, 0.005f, 0)},
                  {"scale", V3(m.pitch - 1, 1, m.pitch - 1)},
                  {"components",
                   Json::array(
                       {Json{{"type", "ModelRenderer"},
                             {"model", "adventure/floor"},
                             {"material",
                              {{"_Color", Json::array({colour[0], colour[1], colour[2], 1})}}}}})}},
             Json{{"name", "SpawnPoints"}, {"children", sp}}});
        Json items = Json::array();
        const size_t li = layoutOf[static_cast<size_t>(r)];
        const Json& lay = layouts[li];
        const std::string lf = "layouts[" + std::to_string(li) + "]";
        if (!lay.is_object()) rd.Fail(lf, "a layout object");
        int n = 0;
        auto list = [&](const char* key) -> const Json& {
            static const Json empty = Json::array();
            if (!lay.contains(key)) return empty;
            if (!lay[key].is_array()) rd.Fail(lf + "." + key, "an array");
            return lay[key];
        };
        for (size_t i = 0; i < list("grass").size(); ++i)
            items.push_back(
                GrassPatch(rd, list("grass")[i], lf + ".grass[" + std::to_string(i) + "]", n++));
        for (size_t i = 0; i < list("spikes").size(); ++i)
            items.push_back(
                Spikes(rd, list("spikes")[i], lf + ".spikes[" + std::to_string(i) + "]", n++));
        for (size_t i = 0; i < list("springs").size(); ++i)
            items.push_back(
                Spring(rd, list("springs")[i], lf + ".springs[" + std::to_string(i) + "]", n++));
        for (size_t i = 0; i < list("warps").size(); ++i)
            items.push_back(
                WarpRing(rd, list("warps")[i], lf + ".warps[" + std::to_string(i) + "]", n++));
        for (size_t i = 0; i < list("cover").size(); ++i) {
            bool horizontal = true;
            const int k = n++;
            items.push_back(Cover(rd, list("cover")[i], lf + ".cover[" + std::to_string(i) + "]", k,
                                  horizontal));
            const std::string path = "Rooms/" + name + "/Items/Cover" + std::to_string(k);
            if (horizontal)
                horizontalCover.push_back(Child(path));
            else
                verticalCover.push_back(Child(path + "/Piece"));
        }
        kids.push_back({{"name", "Items"}, {"children", items}});
        rooms.push_back(
            {{"name", name},
             {"position", V3(x, 0, z)},
             {"components",
              Json::array({Json{{"type", "RoomBace"},
                                {"spawnGroup", Child("Rooms/" + name + "/SpawnPoints")}}})},
             {"children", kids}});
    }

    Json doors = Json::array();
    for (int d = 0; d < kDoors; ++d) doors.push_back(Door(m, d));

    // Walls on the lines between rooms; the lines inside the map have a door gap.
    Json walls = Json::array();
    const float half = m.pitch / 2;
    for (int row = 0; row <= kRows; ++row)
        for (int c = 0; c < kColumns; ++c) {
            const float x = m.RoomX(c);
            const float z = static_cast<float>(row) * m.pitch - half;
            AddWall(walls, m, "WallX" + std::to_string(row) + "_" + std::to_string(c), x, z, true,
                    row > 0 && row < kRows);
        }
    for (int row = 0; row < kRows; ++row)
        for (int line = 0; line < 4; ++line) {
            const float x = (static_cast<float>(line) - 1.5f) * m.pitch;
            const float z = static_cast<float>(row) * m.pitch;
            AddWall(walls, m, "WallZ" + std::to_string(row) + "_" + std::to_string(line), x, z,
                    false, line == 1 || line == 2);
        }

    const float mapW = kColumns * m.pitch + 2, mapD = kRows * m.pitch + 2;
    const float midZ = (kRows - 1) * m.pitch / 2;
    Json ground = {
        {"name", "Ground"},
        {"position", V3(0, -0.5f, midZ)},
        {"components", Json::array({Json{{"type", "BoxCollider"}, {"size", V3(mapW, 1, mapD)}}})},
        {"children",
         Json::array({Json{{"name", "Look"},
                           {"position", V3(0, 0.5f, 0)},
                           {"scale", V3(mapW + 40, 1, mapD + 40)},
                           {"components", Json::array({Json{{"type", "ModelRenderer"},
                                                            {"model", "adventure/ground"}}})}}})}};

    Json portal = {{"name", "Portal"},
                   {"active", false},
                   {"components", Json::array({Json{{"type", "LoadNextScene"},
                                                    {"boxCollider", Child("Portal")},
                                                    {"obj", Child("Portal")}},
                                               Json{{"type", "BoxCollider"},
                                                    {"isTrigger", true},
                                                    {"enabled", false},
                                                    {"size", V3(1.6f, 2, 1.6f)},
                                                    {"center", V3(0, 1, 0)}},
                                               Json{{"type", "ModelRenderer"},
                                                    {"model", "adventure/portal"},
                                                    {"material", {{"blend", "additive"}}}},
                                               Json{{"type", "ParticleEmitter"},
                                                    {"playOnAwake", true},
                                                    {"loop", true},
                                                    {"duration", 1},
                                                    {"maxParticles", 48},
                                                    {"rate", 24},
                                                    {"lifetime", 1.2},
                                                    {"speed", 0.3},
                                                    {"upSpeed", 1.2},
                                                    {"gravity", 0},
                                                    {"radius", 0.8},
                                                    {"size", 0.12},
                                                    {"sizeEnd", 0.02},
                                                    {"color", Json::array({0.6, 0.4, 1.0, 1})},
                                                    {"colorEnd", Json::array({0.3, 0.8, 1.0, 0})},
                                                    {"blend", "additive"}}})}};

    Json sm = smData;
    sm["type"] = "AdSceneManager";
    sm["roomGroup"] = Child("Rooms");
    sm["doorColliderGroup"] = Child("Doors");
    sm["transPort"] = Child("Portal");
    Json areaLock = {{"type", "AreaLock"},
                     {"HorizontalGroupObjectList", horizontalCover},
                     {"VetircalObjectList", verticalCover}};
    Json map = {
        {"name", "AdventureMap"},
        {"components", Json::array({sm, areaLock})},
        {"children", Json::array({Json{{"name", "Rooms"}, {"children", rooms}},
                                  Json{{"name", "Doors"}, {"children", doors}},
                                  Json{{"name", "Walls"}, {"children", walls}}, ground, portal})}};
    return Json::array({mode, map});
}

namespace {
const bool kRegistered =
    platform::World::RegisterSceneObjectsBuilder("AdventureMap", &AdMapBuilder::Build);
}

}  // namespace game
