#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

// Recast objects come from its own allocator, so each must go back through the matching rcFree
// function rather than delete.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Any axis other than 0 or 2 counts as y, the same fallback Build uses when it sizes a capsule's
// box.
Vec3 AxisVector(int axis) {
    return axis == 0 ? Vec3::Right() : axis == 2 ? Vec3::Forward() : Vec3::Up();
}

// Separating-axis test of a convex polygon (xz) against an axis-aligned square; touching
// does not count, so a wall face lying on a cell border does not claim the next cell.
bool PolyOverlapsCell(const float (*poly)[2], int n, float x0, float z0, float x1, float z1) {
    float pminx = poly[0][0], pmaxx = poly[0][0], pminz = poly[0][1], pmaxz = poly[0][1];
    for (int i = 1; i < n; ++i) {
        pminx = std::min(pminx, poly[i][0]);
        pmaxx = std::max(pmaxx, poly[i][0]);
        pminz = std::min(pminz, poly[i][1]);
        pmaxz = std::max(pmaxz, poly[i][1]);
    }
    // The cell's own two axes are tested first through the bounding box, which rejects most
    // distant cells cheaply. A polygon ending at x = 1 and a cell starting at x = 1 count as
    // apart.
    if (pmaxx <= x0 || pminx >= x1 || pmaxz <= z0 || pminz >= z1) return false;
    const float cell[4][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    for (int i = 0; i < n; ++i) {
        const float* a = poly[i];
        const float* b = poly[(i + 1) % n];
        // The edge normal is left unnormalised: both shapes are projected on the same axis, so its
        // length does not change the comparison.
        float nx = -(b[1] - a[1]), nz = b[0] - a[0];
        float lo = 1e30f, hi = -1e30f, clo = 1e30f, chi = -1e30f;
        for (int k = 0; k < n; ++k) {
            float d = poly[k][0] * nx + poly[k][1] * nz;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        for (auto& c : cell) {
            float d = c[0] * nx + c[1] * nz;
            clo = std::min(clo, d);
            chi = std::max(chi, d);
        }
        // A gap on one axis proves the shapes are apart. Once the cell axes and all edge normals
        // show an overlap, two convex shapes must intersect, so poly has to be convex with its
        // corners in perimeter order.
        if (chi <= lo || clo >= hi) return false;
    }
    return true;
}

bool CircleOverlapsCell(float cx, float cz, float r, float x0, float z0, float x1, float z1) {
    // Clamping the centre to the square gives the square's nearest point. With centre x 0, radius
    // 1 and a cell from x 1 to 2, the distance is exactly 1 and the strict comparison leaves the
    // cell free.
    float qx = std::clamp(cx, x0, x1), qz = std::clamp(cz, z0, z1);
    float dx = cx - qx, dz = cz - qz;
    return dx * dx + dz * dz < r * r;
}

// Borrows the heightfield and context without owning them, so it must not be used once Build has
// released the heightfield.
struct Grid {
    rcHeightfield* hf;
    rcContext* ctx;
    int flagMergeThr;
    unsigned short Cells(float y, bool up) const {
        // Height above the grid floor in cells, rounded down for a bottom and up for a top so that
        // the solid is never thinned. With cells of 0.1, a y of 0.25 above the floor gives 2 or 3.
        // Clamping comes before the cast because converting an out-of-range float to an integer is
        // undefined.
        float v = (y - hf->bmin[1]) / hf->ch;
        float c = up ? std::ceil(v) : std::floor(v);
        return static_cast<unsigned short>(
            std::clamp(c, 0.0f, static_cast<float>(RC_SPAN_MAX_HEIGHT)));
    }
    // A solid column over every cell the footprint covers.
    template <class Covers>
    void Column(float minx, float minz, float maxx, float maxz, float ymin, float ymax,
                unsigned char area, Covers covers) {
        const float cs = hf->cs;
        // The index range is cut to the grid. A footprint ending on the far border of a 10-cell
        // grid computes index 10, which would be outside, and is pulled back to 9.
        int x0 = std::max(0, static_cast<int>(std::floor((minx - hf->bmin[0]) / cs)));
        int z0 = std::max(0, static_cast<int>(std::floor((minz - hf->bmin[2]) / cs)));
        int x1 = std::min(hf->width - 1, static_cast<int>(std::floor((maxx - hf->bmin[0]) / cs)));
        int z1 = std::min(hf->height - 1, static_cast<int>(std::floor((maxz - hf->bmin[2]) / cs)));
        unsigned short smin = Cells(ymin, false);
        // A flat shape lying on a cell border would give equal bottom and top, so the span is made
        // at least one cell high.
        unsigned short smax = std::max<unsigned short>(Cells(ymax, true), smin + 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                float cx0 = hf->bmin[0] + x * cs, cz0 = hf->bmin[2] + z * cs;
                if (covers(cx0, cz0, cx0 + cs, cz0 + cs))
                    rcAddSpan(ctx, *hf, x, z, smin, smax, area, flagMergeThr);
            }
    }
};

// Twelve triangles of an oriented box, wound so that Recast's normal points outwards.
void BoxTriangles(Vec3 c, Quat q, Vec3 h, std::vector<float>& verts, std::vector<int>& tris) {
    // The vertex list is shared by all boxes, so this box's indices start after those already
    // stored.
    int base = static_cast<int>(verts.size() / 3);
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the sign on x, y and z: corner 5 is +x, -y, +z. The
        // face table below relies on this numbering.
        Vec3 l{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = c + q * l;
        verts.insert(verts.end(), {corner[i].x, corner[i].y, corner[i].z});
    }
    // Each row walks round one face, so a fan from its first corner yields two triangles that
    // cover it.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (auto& f : faces) {
        Vec3 fc = (corner[f[0]] + corner[f[1]] + corner[f[2]] + corner[f[3]]) * 0.25f;
        Vec3 out = fc - c;
        for (int t = 0; t < 2; ++t) {
            int a = f[0], b = f[1 + t], d = f[2 + t];
            Vec3 n = Vec3::Cross(corner[b] - corner[a], corner[d] - corner[a]);
            // Winding is settled by comparing the normal with the direction away from the centre.
            // Recast judges slope by the normal's y, so a top face wound the wrong way would not
            // be walkable.
            if (Vec3::Dot(n, out) < 0) std::swap(b, d);
            tris.insert(tris.end(), {base + a, base + b, base + d});
        }
    }
}

}  // namespace

// Divides by cellSize and cellHeight, so both must be above 0. The outputs are cleared first,
// which leaves null and 0 behind on every early false.
bool NavMeshBuilder::Build(const NavSettings& s, const std::vector<ColliderShape>& solids,
                           const std::vector<NavArea>& areas, unsigned char** outData,
                           int* outSize) {
    *outData = nullptr;
    *outSize = 0;
    if (solids.empty()) return false;
    // False switches off Recast's logging and timers.
    rcContext ctx(false);

    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    for (const ColliderShape& sh : solids) {
        Bounds b = BoundsOfShape(sh);
        Vec3 lo = b.min(), hi = b.max();
        bmin[0] = std::min(bmin[0], lo.x);
        bmin[1] = std::min(bmin[1], lo.y);
        bmin[2] = std::min(bmin[2], lo.z);
        bmax[0] = std::max(bmax[0], hi.x);
        bmax[1] = std::max(bmax[1], hi.y);
        bmax[2] = std::max(bmax[2], hi.z);
    }
    // Headroom above the highest top so its spans are not clipped.
    bmax[1] += s.agentHeight;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never grants an agent
    // more than its settings allow. A radius of 0.5 with 0.2 cells is 2.5 and becomes 3 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The region settings are side lengths in cells and Recast wants areas: 8 becomes 64 cells and
    // 20 becomes 400.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // Converted from cells to world units: 6 cells of 0.2 give 1.2. A setting below 0.9 becomes 0,
    // which turns the extra height sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    std::copy(bmin, bmin + 3, cfg.bmin);
    std::copy(bmax, bmax + 3, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The grid size is rounded to the nearest cell, so geometry narrower than half a cell gives 0
    // and no mesh.
    if (cfg.width <= 0 || cfg.height <= 0) return false;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // When merged spans have tops within the climb height of each other, Recast keeps the larger
    // area id, so walkable wins over blocked there.
    Grid grid{hf.get(), &ctx, cfg.walkableClimb};

    std::vector<float> verts;
    std::vector<int> tris;
    for (const ColliderShape& sh : solids) {
        Vec3 up = sh.rotation * Vec3::Up();
        // Upright means within about 0.8 degrees of vertical, in either sense, since an
        // upside-down box is the same solid. Turning about y does not matter.
        if (sh.kind == ColliderShape::Kind::Box && std::fabs(up.y) > 0.9999f) {
            // Upright box: a solid column, its top walkable.
            float poly[4][2];
            Vec3 ax = sh.rotation * Vec3::Right() * sh.halfExtents.x;
            Vec3 az = sh.rotation * Vec3::Forward() * sh.halfExtents.z;
            // The signs go round the perimeter, as PolyOverlapsCell needs consecutive corners to
            // form edges.
            const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
            float minx = 1e30f, maxx = -1e30f, minz = 1e30f, maxz = -1e30f;
            for (int i = 0; i < 4; ++i) {
                Vec3 p = sh.center + ax * sx[i] + az * sz[i];
                poly[i][0] = p.x;
                poly[i][1] = p.z;
                minx = std::min(minx, p.x);
                maxx = std::max(maxx, p.x);
                minz = std::min(minz, p.z);
                maxz = std::max(maxz, p.z);
            }
            float hy = std::fabs(up.y) * sh.halfExtents.y;
            grid.Column(minx, minz, maxx, maxz, sh.center.y - hy, sh.center.y + hy,
                        RC_WALKABLE_AREA, [&](float x0, float z0, float x1, float z1) {
                            return PolyOverlapsCell(poly, 4, x0, z0, x1, z1);
                        });
            continue;
        }
        Vec3 axis = sh.rotation * AxisVector(sh.axis);
        // A capsule without a segment is a sphere, so its axis is ignored.
        bool round = sh.kind == ColliderShape::Kind::Sphere ||
                     (sh.kind == ColliderShape::Kind::Capsule &&
                      (sh.halfSegment == 0 || std::fabs(axis.y) > 0.9999f));
        if (round) {
            // Spheres and upright capsules block; nothing stands on them.
            float half = sh.kind == ColliderShape::Kind::Capsule ? sh.halfSegment : 0;
            float r = sh.radius;
            // The column keeps the full radius from bottom to top: a sphere of radius 1 at y 2
            // fills y 1 to 3 over its whole circle.
            grid.Column(sh.center.x - r, sh.center.z - r, sh.center.x + r, sh.center.z + r,
                        sh.center.y - half - r, sh.center.y + half + r, RC_NULL_AREA,
                        [&](float x0, float z0, float x1, float z1) {
                            return CircleOverlapsCell(sh.center.x, sh.center.z, r, x0, z0, x1, z1);
                        });
            continue;
        }
        // Tilted boxes (ramps) and lying capsules (as their boxes) go through Recast's
        // triangle rasteriser, which judges each face's slope.
        Vec3 h = sh.halfExtents;
        if (sh.kind == ColliderShape::Kind::Capsule) {
            // The long half extent includes the cap: radius 0.5 and half segment 1 give 1.5.
            float r = sh.radius, l = sh.halfSegment + sh.radius;
            h = sh.axis == 0 ? Vec3{l, r, r} : sh.axis == 2 ? Vec3{r, r, l} : Vec3{r, l, r};
        }
        BoxTriangles(sh.center, sh.rotation, h, verts, tris);
    }
    if (!tris.empty()) {
        int nt = static_cast<int>(tris.size() / 3);
        // Triangles start as unwalkable, and the marking call only raises those within the slope
        // limit.
        std::vector<unsigned char> triAreas(nt, 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                                static_cast<int>(verts.size() / 3), tris.data(), nt,
                                triAreas.data());
        if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3),
                                  tris.data(), triAreas.data(), nt, *hf, cfg.walkableClimb))
            return false;
    }

    // This filter can make a blocked top walkable when it is within climbing reach of the walkable
    // span below. The two that take walkability away at ledges and under low ceilings therefore
    // run after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return false;
    // The compact form holds the open space above the solids, so the solid voxels can be freed
    // before the remaining stages allocate.
    hf.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    for (const NavArea& a : areas) {
        float v[12];
        for (int i = 0; i < 4; ++i) {
            v[i * 3 + 0] = a.corners[i].x;
            v[i * 3 + 1] = a.ymin;
            v[i * 3 + 2] = a.corners[i].z;
        }
        // Only spans still walkable after erosion take the area id, so a footprint never reopens a
        // wall. Where footprints overlap, the later one wins.
        rcMarkConvexPolyArea(&ctx, v, 4, a.ymin, a.ymax, a.area, *chf);
    }
    // The region split floods outwards using this distance field, so it must exist first. Regions
    // do not mix area ids, which is what gives each marked footprint its own polygons.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return false;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    // Surface heights are sampled from the compact heightfield, which is why it stays alive this
    // long.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return false;
    // Detour's vertex indices are 16 bits wide and 0xffff marks an unused corner, so larger meshes
    // are refused.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return false;
    // Recast leaves the flags at 0, which a query filter would reject. Marked footprints start
    // walkable as well; their area id still tells them apart.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    std::copy(pmesh->bmin, pmesh->bmin + 3, p.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    // The data is copied into one new block, so the Recast meshes may be freed on return.
    return dtCreateNavMeshData(&p, outData, outSize);
}

void NavMeshBuilder::FreeData(unsigned char* data) { dtFree(data); }

}  // namespace platform
