#pragma once
// Parameters of a navigation mesh build: the scene JSON's "navigation" record.
//
//   "navigation": {
//     "cellSize": 0.2,            // horizontal voxel size, world units (> 0)
//     "cellHeight": 0.1,          // vertical voxel size (> 0)
//     "agentRadius": 0.5,         // walls are kept this far from agent centres (>= 0)
//     "agentHeight": 2.0,         // clearance needed under ceilings (> 0)
//     "agentMaxClimb": 0.4,       // highest step agents walk up
//     "agentMaxSlope": 45,        // steepest walkable slope, degrees (0..90)
//     "regionMinSize": 8,         // islands smaller than this many cells^2 are dropped
//     "regionMergeSize": 20,
//     "edgeMaxLength": 12,        // world units; 0 = unlimited
//     "edgeMaxError": 1.3,
//     "vertsPerPoly": 6,          // 3..6
//     "detailSampleDistance": 6,  // in cells; 0 = flat polygons
//     "detailSampleMaxError": 1,  // in cell heights
//     "maxAgents": 256,           // agents in the crowd at once (1..4096)
//     "useColliders": true,       // take the scene's static colliders as geometry
//     "boxes": [ { "center": [0, -0.5, 0], "size": [40, 1, 40], "rotation": [0, 0, 0] } ],
//     "crowd": { ... }            // how agents keep clear of each other (CrowdSettings)
//   }
// Every key is optional. A scene without the record gets all defaults; "navigation": null
// or false builds no mesh (agents there stay off the mesh).
//
// Geometry. With useColliders, the static geometry is every active, enabled, non-trigger
// collider at load time whose object has no attached rigid body, no NavMeshAgent and no
// NavMeshObstacle (units, pickups, door leaves and obstacles are not walls). "boxes" adds
// explicit solid boxes (world centre, full size, Euler rotation in degrees). A box's flat
// top face is walkable where it is level enough; its sides, spheres and capsules block.
#include <string>
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

struct NavBox {
    Vec3 center{};
    Vec3 size{1, 1, 1};
    Quat rotation{};
    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("center", &NavBox::center)
            .Field("size", &NavBox::size)
            .Field("rotation", &NavBox::rotation);
    }
};

/// How the crowd's agents steer round each other. Avoidance samples candidate velocities
/// in rings around the desired one, refining the best sample `adaptiveDepth` times; its
/// cost grows with divs x rings x depth and with the neighbours in range.
struct CrowdSettings {
    float collisionQueryRange = 12.0f;    // neighbours and walls seen, in agent radii (> 0)
    float pathOptimizationRange = 30.0f;  // shortcut look-ahead, in agent radii (> 0)
    float separationWeight = 0.0f;        // push apart from neighbours in range (>= 0)
    bool obstacleAvoidance = true;        // steer round neighbours and walls
    // Off unless asked for: the crowd applies separation over the whole query range, so an
    // agent walking up to a unit that stands still is pushed back by that very unit and
    // comes to rest out of reach. Avoidance alone keeps agents from overlapping.
    bool separation = false;
    int adaptiveDivs = 7;   // samples per ring (1..32)
    int adaptiveRings = 2;  // rings per refinement (1..4)
    int adaptiveDepth = 5;  // refinements (1..8)
    float velBias = 0.4f;
    float weightDesVel = 2.0f;
    float weightCurVel = 0.75f;
    float weightSide = 0.75f;
    float weightToi = 2.5f;
    float horizTime = 2.5f;  // seconds ahead a collision is looked for

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("collisionQueryRange", &CrowdSettings::collisionQueryRange)
            .Field("pathOptimizationRange", &CrowdSettings::pathOptimizationRange)
            .Field("separationWeight", &CrowdSettings::separationWeight)
            .Field("obstacleAvoidance", &CrowdSettings::obstacleAvoidance)
            .Field("separation", &CrowdSettings::separation)
            .Field("adaptiveDivs", &CrowdSettings::adaptiveDivs)
            .Field("adaptiveRings", &CrowdSettings::adaptiveRings)
            .Field("adaptiveDepth", &CrowdSettings::adaptiveDepth)
            .Field("velBias", &CrowdSettings::velBias)
            .Field("weightDesVel", &CrowdSettings::weightDesVel)
            .Field("weightCurVel", &CrowdSettings::weightCurVel)
            .Field("weightSide", &CrowdSettings::weightSide)
            .Field("weightToi", &CrowdSettings::weightToi)
            .Field("horizTime", &CrowdSettings::horizTime);
    }
};

struct NavSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    int regionMinSize = 8;
    int regionMergeSize = 20;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
    int maxAgents = 256;
    bool useColliders = true;
    std::vector<NavBox> boxes;
    CrowdSettings crowd;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("cellSize", &NavSettings::cellSize)
            .Field("cellHeight", &NavSettings::cellHeight)
            .Field("agentRadius", &NavSettings::agentRadius)
            .Field("agentHeight", &NavSettings::agentHeight)
            .Field("agentMaxClimb", &NavSettings::agentMaxClimb)
            .Field("agentMaxSlope", &NavSettings::agentMaxSlope)
            .Field("regionMinSize", &NavSettings::regionMinSize)
            .Field("regionMergeSize", &NavSettings::regionMergeSize)
            .Field("edgeMaxLength", &NavSettings::edgeMaxLength)
            .Field("edgeMaxError", &NavSettings::edgeMaxError)
            .Field("vertsPerPoly", &NavSettings::vertsPerPoly)
            .Field("detailSampleDistance", &NavSettings::detailSampleDistance)
            .Field("detailSampleMaxError", &NavSettings::detailSampleMaxError)
            .Field("maxAgents", &NavSettings::maxAgents)
            .Field("useColliders", &NavSettings::useColliders)
            .Field("boxes", &NavSettings::boxes)
            .Field("crowd", &NavSettings::crowd);
    }

    /// Reads a "navigation" record; throws ContentError naming file and field on bad data.
    static NavSettings FromJson(const Json& record, const std::string& file);
};

}  // namespace platform
