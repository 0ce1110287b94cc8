#pragma once
// The scene builder "AdventureMap": makes the adventure map of a scene from a few numbers
// in the scene file, so the twelve rooms, seventeen doors and their walls are not written
// out by hand. A scene lists it under "builders":
//
//   { "type": "AdventureMap",
//     "roomPitch": 22,          centre-to-centre distance of neighbouring rooms (> 12)
//     "wallHeight": 2.4, "doorWidth": 3.2,
//     "doorDepth": 4,           depth of a door's trigger volume across its wall
//     "leafHeight": 3,          height of the visible door leaf
//     "doorSink": 6,            height of the door obstacle: the open leaf sinks this + 0.1
//     "doorSpeed": 1,           sliding speed factor of every door
//     "heroStart": [x, y, z],   where the progression manager (and a new hero) stands
//     "spawnPoints": [[x, z], ...],   monster spawn points of every room, from its centre
//     "previewStage": { "position": [x, y, z], "points": [[x, z], ...] },
//     "layouts": [ { "grass":   [ { "at": [x, z], "size": [w, d] } ],
//                    "spikes":  [ { "at": [x, z], "count": 3, "along": "x" } ],
//                    "springs": [ { "at": [x, z], "itemType": "Hp" } ],
//                    "warps":   [ [[x, z], [x, z], ...] ],        a ring of two or more pads
//                    "cover":   [ { "at": [x, z], "size": [w, d], "horizontal": true } ] } ],
//     "roomLayouts": [0, 1, ...],    a layout index for each of the twelve rooms
//     "sceneManager": { ... }        fields of the scene manager (wave table, factors,
//                                    camera limits) }
//
// The map: four rows of three rooms along +z, room 3k in the middle of row k with 3k+1 on
// its -x side and 3k+2 on its +x side; rooms and doors are numbered as the room graph
// numbers them. Every room has the spawn points, a floor and the items of its layout;
// every door is a sliding door in a gap of the wall between its rooms. Made objects: the
// progression manager (with the preview stage) and the map (scene manager, rooms, doors,
// walls, portal, wall-widening tool).
//
// Errors: a room with fewer spawn points, or a preview stage with fewer points, than the
// largest wave (5), an empty wave table, a negative weight or weights that add up to less
// than 1, and a grass patch near a spawn point or another patch of its layout (the rules
// of GrassClearance.h) fail with a ContentError naming the scene file and the record's
// field.
#include <string>

#include "platform/content/Json.h"

namespace game {

class AdMapBuilder {
public:
    /// The scene objects for one record (see above). Throws ContentError on a bad record.
    static platform::Json Build(const platform::Json& record, const std::string& file,
                                const std::string& where);
};

}  // namespace game
