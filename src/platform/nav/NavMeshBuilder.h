#pragma once
// Turns solid shapes into Detour navigation mesh data with Recast (one tile over the whole
// geometry). Used by NavigationSystem; kept apart so the voxel work reads on its own.
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/nav/NavSettings.h"
#include "platform/physics/Collider.h"

namespace platform {

/// A footprint cut out as polygons of their own area id (obstacles), world space.
struct NavArea {
    Vec3 corners[4];  // convex quad, any winding; only x and z are used
    float ymin = 0, ymax = 0;
    unsigned char area = 1;  // 1..62
};

class NavMeshBuilder {
public:
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr unsigned short kBlockedFlag = 2;

    /// Builds mesh data; on success *data (allocated with dtAlloc, owned by the caller or a
    /// dtNavMesh with DT_TILE_FREE_DATA) and *size are set. False when the geometry gives no
    /// walkable polygon or Recast fails.
    static bool Build(const NavSettings& settings, const std::vector<ColliderShape>& solids,
                      const std::vector<NavArea>& areas, unsigned char** data, int* size);
    /// Frees mesh data that no dtNavMesh took over.
    static void FreeData(unsigned char* data);
};

}  // namespace platform
