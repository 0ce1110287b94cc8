#pragma once
// Navigation meshes built once. A mesh is Detour tile data made by Recast from the build
// settings, the solid shapes and the obstacle footprints cut into it; the same inputs give
// the same bytes, so the data is keyed by a 64-bit hash of exactly those inputs and reused:
//
//   1. from this process's memory (a lobby visited twice, a second run of --runs);
//   2. from the baked folder, content/nav/ by default: one file per key, "<key>.navmesh",
//      written by `riftrooms --bake-nav DIR` (tools/bake-nav) and committed with the
//      content, so a phone never runs Recast when a scene loads;
//   3. failing both, Recast builds it (and, when a bake folder is set, writes the file).
//
// A baked file that is truncated, damaged or made for other inputs is passed over with one
// line on stderr and the mesh is built instead: it is derived data, never the authority.
//
// File layout (little-endian): "RRNAVMSH", u32 format, u64 key, u32 size, size bytes of
// tile data, u64 FNV-1a of those bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBuilder.h"

namespace platform {

class NavMeshCache {
public:
    /// Bumped whenever the build itself changes (NavMeshBuilder, Recast's settings), so old
    /// baked files stop matching.
    static constexpr uint32_t kFormat = 1;

    struct Stats {
        int recastBuilds = 0;   // meshes Recast had to build
        int bakedLoads = 0;     // meshes read from the baked folder
        int memoryHits = 0;     // meshes taken from this process's memory
        int rejectedFiles = 0;  // baked files passed over as damaged or mismatched
    };

    /// The key of a build: every input that reaches NavMeshBuilder::Build, in order (the
    /// crowd's steering and the agent limit do not shape the mesh and are left out).
    static uint64_t Key(const NavSettings& settings, const std::vector<ColliderShape>& solids,
                        const std::vector<NavArea>& areas);

    /// NavMeshBuilder::Build through the cache: same contract (data from dtAlloc, owned by
    /// the caller), same bytes.
    static bool Build(const NavSettings& settings, const std::vector<ColliderShape>& solids,
                      const std::vector<NavArea>& areas, unsigned char** data, int* size);

    /// Where baked meshes are read from; empty: <content>/nav. Set before the first build.
    static void SetBakedFolder(std::string dir);
    /// Every mesh Recast builds is also written here (empty: none).
    static void SetBakeOutput(std::string dir);
    /// Drops the memory cache and the statistics (tests).
    static void Reset();
    static const Stats& stats();

    /// The file's bytes for a mesh, and back; Parse is false (out untouched) for anything
    /// that is not a whole file of this format for that key.
    static std::string Serialize(uint64_t key, const unsigned char* data, int size);
    static bool Parse(const std::string& file, uint64_t key, std::vector<unsigned char>& out);
    static std::string FileName(uint64_t key);
};

}  // namespace platform
