#pragma once
// The record of the scene builder "AdventureMap" (AdMapBuilder.h): plain definitions with
// defaults, read through the shared content reader, each stating its limits in Validate so
// that an author's mistake is reported at the field they wrote ("builders[0].heroStart",
// "builders[0].layouts[2].grass[1].size").
#include <string>
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/content/RecordChecks.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace game {

/// A grass patch: centre [x, z] in its room and size [w, d] (at least [1, 1]).
struct GrassSpec {
    platform::Vec2 at;
    platform::Vec2 size{1, 1};
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("at", &GrassSpec::at).Field("size", &GrassSpec::size);
    }
    void Validate(const platform::RecordChecks& need) const;
};

/// A row of 1..16 spike traps along "x" or "z", centred at [x, z].
struct SpikeSpec {
    platform::Vec2 at;
    int count = 3;
    std::string along = "x";
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("at", &SpikeSpec::at)
            .Field("count", &SpikeSpec::count)
            .Field("along", &SpikeSpec::along);
    }
    void Validate(const platform::RecordChecks& need) const;
};

/// A healing spring of "Hp" or "Mp" at [x, z].
struct SpringSpec {
    platform::Vec2 at;
    std::string itemType = "Hp";
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("at", &SpringSpec::at).Field("itemType", &SpringSpec::itemType);
    }
    void Validate(const platform::RecordChecks& need) const;
};

/// A cover piece of size [w, d] at [x, z]; the wall-widening tool grows horizontal pieces
/// along x and the others along z.
struct CoverSpec {
    platform::Vec2 at;
    platform::Vec2 size{1, 1};
    bool horizontal = true;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("at", &CoverSpec::at)
            .Field("size", &CoverSpec::size)
            .Field("horizontal", &CoverSpec::horizontal);
    }
};

/// What stands in a room: every list may be left out. A warp ring has two or more pads.
struct RoomLayout {
    std::vector<GrassSpec> grass;
    std::vector<SpikeSpec> spikes;
    std::vector<SpringSpec> springs;
    std::vector<std::vector<platform::Vec2>> warps;
    std::vector<CoverSpec> cover;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("grass", &RoomLayout::grass)
            .Field("spikes", &RoomLayout::spikes)
            .Field("springs", &RoomLayout::springs)
            .Field("warps", &RoomLayout::warps)
            .Field("cover", &RoomLayout::cover);
    }
    void Validate(const platform::RecordChecks& need) const;
};

/// Where the next wave is shown before it is released: the stage's centre and a point for
/// each monster of the largest wave, [x, z] from the centre.
struct PreviewStage {
    platform::Vec3 position;
    std::vector<platform::Vec2> points;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("position", &PreviewStage::position).Field("points", &PreviewStage::points);
    }
    void Validate(const platform::RecordChecks& need) const;
};

struct AdMapRecord {
    float roomPitch = 22;  // centre-to-centre distance of neighbouring rooms (>= 12)
    float wallHeight = 2.4f;
    float doorWidth = 3.2f;  // the gap in a wall, narrower than the pitch less 4
    float doorDepth = 4;     // depth of a door's trigger volume across its wall
    float leafHeight = 3;    // height of the visible door leaf
    float doorSink = 6;      // height of the door obstacle: the open leaf sinks this + 0.1
    float doorSpeed = 1;     // sliding speed factor of every door
    platform::Vec3 heroStart;
    std::vector<platform::Vec2> spawnPoints;  // of every room, [x, z] from its centre
    PreviewStage previewStage;
    std::vector<RoomLayout> layouts;
    std::vector<int> roomLayouts;  // a layout index for each room
    // The scene manager's own fields (wave table, factors, camera limits), handed to it as
    // written; the wave table is checked here, where its author wrote it.
    platform::Json sceneManager;
    // The templates the map's pieces are made from (content/templates/adventure).
    std::string portal = "AdventurePortal";
    std::string door = "AdventureDoor";
    std::string wall = "AdventureWall";

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("roomPitch", &AdMapRecord::roomPitch)
            .Field("wallHeight", &AdMapRecord::wallHeight)
            .Field("doorWidth", &AdMapRecord::doorWidth)
            .Field("doorDepth", &AdMapRecord::doorDepth)
            .Field("leafHeight", &AdMapRecord::leafHeight)
            .Field("doorSink", &AdMapRecord::doorSink)
            .Field("doorSpeed", &AdMapRecord::doorSpeed)
            .Field("heroStart", &AdMapRecord::heroStart)
            .Field("spawnPoints", &AdMapRecord::spawnPoints)
            .Field("previewStage", &AdMapRecord::previewStage)
            .Field("layouts", &AdMapRecord::layouts)
            .Field("roomLayouts", &AdMapRecord::roomLayouts)
            .Field("sceneManager", &AdMapRecord::sceneManager)
            .Field("portal", &AdMapRecord::portal)
            .Field("door", &AdMapRecord::door)
            .Field("wall", &AdMapRecord::wall);
    }
    void Validate(const platform::RecordChecks& need) const;

    /// Reads the builder's record (its "type" key is the builder's); ContentError at the
    /// field on bad data.
    static AdMapRecord Read(const platform::Json& record, const platform::ReadContext& at);
};

}  // namespace game
