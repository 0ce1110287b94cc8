#include "game/adventure/AdMapBuilder.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/adventure/AdMapRecord.h"
#include "game/adventure/RoomGraph.h"
#include "platform/content/Assets.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"

namespace game {

namespace {

using platform::Json;

using platform::Vec2;

constexpr int kRows = RoomGraph::kRows;
constexpr int kColumns = RoomGraph::kColumns;
constexpr int kRooms = RoomGraph::kRooms;
constexpr int kDoors = RoomGraph::kDoors;

// Colours of the map, so a room reads at a glance.
constexpr std::array<std::array<float, 3>, 3> kFloorColours = {
    {{0.42f, 0.38f, 0.33f}, {0.36f, 0.39f, 0.33f}, {0.38f, 0.35f, 0.40f}}};

Json V3(float x, float y, float z) { return Json::array({x, y, z}); }

// The paths used in this code start below the top-level object, not at the object that holds the
// component: a door's component names its own leaf as "Doors/Door4/Leaf".
Json Child(const std::string& path) { return Json{{"child", path}}; }

// A piece made from a content template, with the fields the map sets laid over it.
Json FromTemplate(const std::string& name, const Json& over) {
    return platform::ObjectBuilder::Merge(*platform::Assets::Get().TemplateJson(name), over);
}

// A box that blocks (walls stop projectiles and dashes): its collider and its look sized.
Json Block(const std::string& piece, const std::string& name, float x, float z, float yaw,
           float length, float height, float depth) {
    return FromTemplate(
        piece, {{"name", name},
                {"position", V3(x, 0, z)},
                {"rotation", V3(0, yaw, 0)},
                {"components", Json::array({Json{{"type", "BoxCollider"},
                                                 {"size", V3(length, height, depth)},
                                                 {"center", V3(0, height / 2, 0)}}})},
                {"children",
                 Json::array({Json{{"name", "Look"}, {"scale", V3(length, height, depth)}}})}});
}

struct Map {
    const AdMapRecord& r;
    float pitch;

    explicit Map(const AdMapRecord& record) : r(record), pitch(record.roomPitch) {}
    // Room centres: the middle column at x = 0, room 3k+1 on -x, 3k+2 on +x.
    float RoomX(int room) const {
        const int c = RoomGraph::Column(room);
        return c == 0 ? 0.0f : c == 1 ? -pitch : pitch;
    }
    float RoomZ(int room) const { return static_cast<float>(RoomGraph::Row(room)) * pitch; }
};

// A wall segment between two lines, with a door gap in its middle when gap is set.
void AddWall(Json& walls, const Map& m, const std::string& name, float cx, float cz, bool alongX,
             bool gap) {
    const float yaw = alongX ? 0.0f : 90.0f;
    const float height = m.r.wallHeight;
    if (!gap) {
        walls.push_back(Block(m.r.wall, name, cx, cz, yaw, m.pitch + 1, height, 1));
        return;
    }
    const float piece = (m.pitch + 1 - m.r.doorWidth) / 2;
    const float off = m.r.doorWidth / 2 + piece / 2;
    for (int s = -1; s <= 1; s += 2) {
        const float dx = alongX ? s * off : 0.0f;
        const float dz = alongX ? 0.0f : s * off;
        walls.push_back(
            Block(m.r.wall, name + (s < 0 ? "a" : "b"), cx + dx, cz + dz, yaw, piece, height, 1));
    }
}

Json Door(const Map& m, int index) {
    const RoomGraph::Door& link = RoomGraph::kDoorTable[static_cast<size_t>(index)];
    // Doors between rows sit in walls along x; doors within a row in walls along z.
    const bool alongX = RoomGraph::Horizontal(index);
    const float x = (m.RoomX(link.a) + m.RoomX(link.b)) / 2;
    const float z = (m.RoomZ(link.a) + m.RoomZ(link.b)) / 2;
    const std::string name = "Door" + std::to_string(index);
    const AdMapRecord& r = m.r;
    return FromTemplate(
        r.door,
        {{"name", name},
         {"position", V3(x, 0, z)},
         {"rotation", V3(0, alongX ? 0.0f : 90.0f, 0)},
         {"components", Json::array({Json{{"type", "DoorMove"},
                                          {"door", Child("Doors/" + name + "/Leaf")},
                                          {"speed", r.doorSpeed}},
                                     Json{{"type", "BoxCollider"},
                                          {"size", V3(r.doorWidth, r.wallHeight, r.doorDepth)},
                                          {"center", V3(0, r.wallHeight / 2, 0)}},
                                     Json{{"type", "NavMeshObstacle"},
                                          {"size", V3(r.doorWidth + 0.2f, r.doorSink, 1.2f)}}})},
         {"children",
          Json::array({Json{{"name", "Leaf"},
                            {"children", Json::array({Json{{"name", "Look"},
                                                           {"scale", V3(r.doorWidth, r.leafHeight,
                                                                        0.5f)}}})}}})}});
}

// Small deterministic jitter for blade placement (the map must not draw from the game's
// random stream).
float Jitter(int a, int b) {
    // Unsigned arithmetic wraps by definition, so the same pair gives the same value on every
    // platform. The result lies from -0.5 up to 0.499.
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000u) / 1000.0f - 0.5f;
}

Json GrassPatch(const GrassSpec& g, int n) {
    const Vec2 size = g.size;
    Json blades = Json::array();
    const float step = 0.7f;
    const int nx = static_cast<int>(size.x / step), nz = static_cast<int>(size.y / step);
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            const float bx =
                -size.x / 2 + step * (static_cast<float>(i) + 0.5f) + Jitter(i + n * 31, k) * 0.35f;
            const float bz =
                -size.y / 2 + step * (static_cast<float>(k) + 0.5f) + Jitter(k + n * 17, i) * 0.35f;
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
                                                    {"size", V3(size.x, 2, size.y)},
                                                    {"center", V3(0, 1, 0)}}})},
                   {"children", blades}};
    return {{"name", "Grass" + std::to_string(n)},
            {"position", V3(g.at.x, 0, g.at.y)},
            {"children", Json::array({volume})}};
}

Json Spikes(const SpikeSpec& s, int n) {
    Json kids = Json::array();
    for (int i = 0; i < s.count; ++i) {
        const float o = (static_cast<float>(i) - static_cast<float>(s.count - 1) / 2) * 1.2f;
        kids.push_back({{"name", "Spike" + std::to_string(i)},
                        {"position", s.along == "x" ? V3(o, 0, 0) : V3(0, 0, o)},
                        {"components", Json::array({Json{{"type", "SticksItemCtrl"}},
                                                    Json{{"type", "BoxCollider"},
                                                         {"isTrigger", true},
                                                         {"size", V3(1.1f, 0.6f, 1.1f)},
                                                         {"center", V3(0, 0.3f, 0)}},
                                                    Json{{"type", "ModelRenderer"},
                                                         {"model", "adventure/spikes"}}})}});
    }
    return {{"name", "Spikes" + std::to_string(n)},
            {"position", V3(s.at.x, 0, s.at.y)},
            {"components", Json::array({Json{{"type", "ItemGroup"}}})},
            {"children", kids}};
}

constexpr float kSpringShadow = 1.1f;  // world units: a healing spring's round shadow
constexpr float kCoverShadow = 0.75f;  // half the shadow's size per unit of a cover's size
constexpr float kPropShadowDarkness = 0.7f;

Json Spring(const SpringSpec& s, int n) {
    return {{"name", "Spring" + std::to_string(n)},
            {"position", V3(s.at.x, 0, s.at.y)},
            {"components", Json::array({Json{{"type", "SpawnItemCtrl"}, {"itemType", s.itemType}},
                                        Json{{"type", "ModelRenderer"},
                                             {"model", s.itemType == "Hp" ? "adventure/spring_hp"
                                                                          : "adventure/spring_mp"}},
                                        Json{{"type", "BlobShadow"},
                                             {"radius", kSpringShadow},
                                             {"opacity", kPropShadowDarkness}}})}};
}

Json WarpRing(const std::vector<Vec2>& ring, int n) {
    Json pads = Json::array();
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 p = ring[i];
        pads.push_back({{"name", "Pad" + std::to_string(i)},
                        {"position", V3(p.x, 0, p.y)},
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
// wall-widening tool can grow them. Their shadow is a soft square a little wider than the
// crate (its half-size per unit of the piece's size), so it shows round the foot.
Json Cover(const CoverSpec& c, int n) {
    const float h = 1.2f;
    const Vec2 size = c.size;
    Json piece = {
        {"name", "Piece"},
        {"tag", "obj"},
        {"components", Json::array({Json{{"type", "BoxCollider"},
                                         {"size", V3(size.x, h, size.y)},
                                         {"center", V3(0, h / 2, 0)}},
                                    Json{{"type", "NavMeshObstacle"},
                                         {"size", V3(size.x, h, size.y)},
                                         {"center", V3(0, h / 2, 0)}}})},
        {"children",
         Json::array({Json{{"name", "Look"},
                           {"scale", V3(size.x, h, size.y)},
                           {"components", Json::array({Json{{"type", "ModelRenderer"},
                                                            {"model", "adventure/crate"}},
                                                       Json{{"type", "BlobShadow"},
                                                            {"radius", kCoverShadow},
                                                            {"depth", kCoverShadow},
                                                            {"opacity", kPropShadowDarkness},
                                                            {"box", true}}})}}})}};
    return {{"name", "Cover" + std::to_string(n)},
            {"position", V3(c.at.x, 0, c.at.y)},
            {"children", Json::array({piece})}};
}

}  // namespace

Json AdMapBuilder::Build(const Json& record, const std::string& file, const std::string& where) {
    const AdMapRecord r = AdMapRecord::Read(record, platform::ReadContext{file, where});
    const Map m(r);
    const platform::Vec3 heroStart = r.heroStart;
    const platform::Vec3 stagePos = r.previewStage.position;

    // ---- the progression manager and its preview stage ----
    Json points = Json::array();
    for (size_t i = 0; i < r.previewStage.points.size(); ++i) {
        const Vec2 p = r.previewStage.points[i];
        points.push_back({{"name", "Show" + std::to_string(i)},
                          {"position", V3(p.x, 0, p.y)},
                          {"rotation", V3(0, 180, 0)}});
    }
    Json stageFloor = {
        {"name", "Floor"},
        {"scale", V3(12, 1, 6)},
        {"components",
         Json::array({Json{{"type", "ModelRenderer"}, {"model", "adventure/floor"}}})}};
    Json showGroup = {{"name", "SpawnShow"},
                      {"position", V3(stagePos.x - heroStart.x, stagePos.y - heroStart.y,
                                      stagePos.z - heroStart.z)},
                      {"children", Json::array({stageFloor})}};
    for (auto& p : points) showGroup["children"].push_back(p);
    Json mode = {
        {"name", "AdModeManager"},
        {"position", V3(heroStart.x, heroStart.y, heroStart.z)},
        {"components",
         Json::array({Json{{"type", "AdModeManager"}, {"SpawnShowGroup", Child("SpawnShow")}}})},
        {"children", Json::array({showGroup})}};

    // ---- the map ----
    Json rooms = Json::array();
    Json horizontalCover = Json::array(), verticalCover = Json::array();
    for (int room = 0; room < kRooms; ++room) {
        const float x = m.RoomX(room), z = m.RoomZ(room);
        const std::string name = "Room" + std::to_string(room);
        Json sp = Json::array();
        for (size_t i = 0; i < r.spawnPoints.size(); ++i) {
            const float px = r.spawnPoints[i].x, pz = r.spawnPoints[i].y;
            // Each monster rises facing the room's centre.
            const float yaw = std::atan2(-px, -pz) * 57.29578f;
            std::string point = "P";  // appended, not "P" + ...: GCC 12 -O3 warns on that form
            point += std::to_string(i);
            sp.push_back(
                {{"name", point}, {"position", V3(px, 0, pz)}, {"rotation", V3(0, yaw, 0)}});
        }
        const auto colour = kFloorColours[static_cast<size_t>(room) % kFloorColours.size()];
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
        const RoomLayout& lay =
            r.layouts[static_cast<size_t>(r.roomLayouts[static_cast<size_t>(room)])];
        int n = 0;
        for (const GrassSpec& g : lay.grass) items.push_back(GrassPatch(g, n++));
        for (const SpikeSpec& s : lay.spikes) items.push_back(Spikes(s, n++));
        for (const SpringSpec& s : lay.springs) items.push_back(Spring(s, n++));
        for (const auto& w : lay.warps) items.push_back(WarpRing(w, n++));
        for (const CoverSpec& c : lay.cover) {
            const int k = n++;
            items.push_back(Cover(c, k));
            const std::string path = "Rooms/" + name + "/Items/Cover" + std::to_string(k);
            if (c.horizontal)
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

    // Walls on the lines between rooms; where a door joins the rooms on either side of a
    // line, its wall has the door's gap.
    Json walls = Json::array();
    const float half = m.pitch / 2;
    for (int row = 0; row <= kRows; ++row)
        for (int c = 0; c < kColumns; ++c) {
            const float x = m.RoomX(c);
            const float z = static_cast<float>(row) * m.pitch - half;
            const bool gap =
                row > 0 && row < kRows &&
                RoomGraph::DoorBetween((row - 1) * kColumns + c, row * kColumns + c) >= 0;
            AddWall(walls, m, "WallX" + std::to_string(row) + "_" + std::to_string(c), x, z, true,
                    gap);
        }
    // Lines along z at x = -1.5, -0.5, 0.5 and 1.5 pitches: the outer two bound the map, the
    // inner two part the middle room of a row from its -x and +x rooms.
    for (int row = 0; row < kRows; ++row)
        for (int line = 0; line < 4; ++line) {
            const float x = (static_cast<float>(line) - 1.5f) * m.pitch;
            const float z = static_cast<float>(row) * m.pitch;
            const int side = line == 1 ? 1 : line == 2 ? 2 : -1;
            const bool gap =
                side > 0 && RoomGraph::DoorBetween(row * kColumns, row * kColumns + side) >= 0;
            AddWall(walls, m, "WallZ" + std::to_string(row) + "_" + std::to_string(line), x, z,
                    false, gap);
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

    Json portal =
        FromTemplate(r.portal, {{"name", "Portal"},
                                {"components", Json::array({Json{{"type", "LoadNextScene"},
                                                                 {"boxCollider", Child("Portal")},
                                                                 {"obj", Child("Portal")}}})}});

    Json sm = r.sceneManager;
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
// The variable exists only so that its initialiser runs at program start, ahead of the first scene
// load. That needs this object file to be linked in; a linker may drop it from a static library if
// nothing else refers to it.
const bool kRegistered =
    platform::World::RegisterSceneObjectsBuilder("AdventureMap", &AdMapBuilder::Build);
}

}  // namespace game
