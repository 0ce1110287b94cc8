// Navigation meshes built once: the key follows every input that shapes a mesh, a baked file
// gives exactly the bytes Recast builds, and a damaged or foreign file is passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "platform/nav/NavMeshCache.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

struct Inputs {
    NavSettings settings;
    std::vector<ColliderShape> solids;
    std::vector<NavArea> areas;
};

// A floor with a pillar on it and one obstacle footprint cut in.
Inputs Room() {
    Inputs in;
    ColliderShape floor;
    floor.center = {0, -0.5f, 0};
    floor.halfExtents = {8, 0.5f, 8};
    ColliderShape pillar;
    pillar.kind = ColliderShape::Kind::Capsule;
    pillar.center = {3, 1, 2};
    pillar.radius = 0.6f;
    pillar.halfSegment = 0.5f;
    in.solids = {floor, pillar};
    NavArea door;
    door.corners[0] = {-1, 0, -4};
    door.corners[1] = {1, 0, -4};
    door.corners[2] = {1, 0, -3};
    door.corners[3] = {-1, 0, -3};
    door.ymin = -0.6f;
    door.ymax = 2;
    door.area = 1;
    in.areas = {door};
    return in;
}

std::vector<unsigned char> BuildBytes(const Inputs& in) {
    unsigned char* data = nullptr;
    int size = 0;
    EXPECT_TRUE(NavMeshCache::Build(in.settings, in.solids, in.areas, &data, &size));
    std::vector<unsigned char> bytes(data, data + size);
    NavMeshBuilder::FreeData(data);
    return bytes;
}

std::vector<unsigned char> RecastBytes(const Inputs& in) {
    unsigned char* data = nullptr;
    int size = 0;
    EXPECT_TRUE(NavMeshBuilder::Build(in.settings, in.solids, in.areas, &data, &size));
    std::vector<unsigned char> bytes(data, data + size);
    NavMeshBuilder::FreeData(data);
    return bytes;
}

struct BakedFolder : ::testing::Test {
    std::filesystem::path dir = testing_support::UniqueTempDir("navmesh_cache");
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        NavMeshCache::Reset();
        NavMeshCache::SetBakedFolder(dir.string());
        NavMeshCache::SetBakeOutput(dir.string());
    }
    void TearDown() override {
        NavMeshCache::SetBakedFolder("");
        NavMeshCache::SetBakeOutput("");
        NavMeshCache::Reset();
    }
    std::filesystem::path FileOf(const Inputs& in) const {
        return dir / NavMeshCache::FileName(NavMeshCache::Key(in.settings, in.solids, in.areas));
    }
};

}  // namespace

TEST(NavMeshCache, TheKeyFollowsEveryInputThatShapesTheMeshAndNothingElse) {
    const Inputs base = Room();
    const uint64_t key = NavMeshCache::Key(base.settings, base.solids, base.areas);
    EXPECT_EQ(NavMeshCache::Key(Room().settings, Room().solids, Room().areas), key);
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        bool shapesTheMesh;
    };
    const Case cases[] = {
        {"cell size", [](Inputs& i) { i.settings.cellSize = 0.25f; }, true},
        {"agent radius", [](Inputs& i) { i.settings.agentRadius = 0.45f; }, true},
        {"detail sampling", [](Inputs& i) { i.settings.detailSampleDistance = 0; }, true},
        {"a solid moved by one ulp",
         [](Inputs& i) { i.solids[1].center.x = std::nextafter(3.0f, 4.0f); }, true},
        {"a solid's kind", [](Inputs& i) { i.solids[1].kind = ColliderShape::Kind::Sphere; }, true},
        {"a solid's order", [](Inputs& i) { std::swap(i.solids[0], i.solids[1]); }, true},
        {"one solid more", [](Inputs& i) { i.solids.push_back(i.solids[1]); }, true},
        {"an obstacle's area id", [](Inputs& i) { i.areas[0].area = 2; }, true},
        {"an obstacle's height", [](Inputs& i) { i.areas[0].ymax = 2.5f; }, true},
        {"no obstacle", [](Inputs& i) { i.areas.clear(); }, true},
        {"the crowd's steering", [](Inputs& i) { i.settings.crowd.adaptiveDivs = 3; }, false},
        {"the agent limit", [](Inputs& i) { i.settings.maxAgents = 12; }, false},
    };
    for (const Case& c : cases) {
        Inputs in = Room();
        c.change(in);
        EXPECT_EQ(NavMeshCache::Key(in.settings, in.solids, in.areas) != key, c.shapesTheMesh)
            << c.what;
    }
}

TEST_F(BakedFolder, ABakedMeshIsRecastsBytesAndIsLoadedWithoutRecast) {
    const Inputs in = Room();
    const std::vector<unsigned char> recast = RecastBytes(in);
    EXPECT_EQ(BuildBytes(in), recast);
    EXPECT_EQ(NavMeshCache::stats().recastBuilds, 1);
    ASSERT_TRUE(std::filesystem::exists(FileOf(in)));

    // The same process asks again: memory. A new process (memory dropped): the file.
    EXPECT_EQ(BuildBytes(in), recast);
    EXPECT_EQ(NavMeshCache::stats().memoryHits, 1);
    NavMeshCache::Reset();
    EXPECT_EQ(BuildBytes(in), recast);
    EXPECT_EQ(NavMeshCache::stats().bakedLoads, 1);
    EXPECT_EQ(NavMeshCache::stats().recastBuilds, 0);
}

TEST_F(BakedFolder, ADamagedOrForeignFileIsPassedOverAndTheMeshBuilt) {
    const Inputs in = Room();
    const std::vector<unsigned char> recast = RecastBytes(in);
    Inputs other = Room();
    other.solids[1].center.z = 1;
    const std::string good =
        NavMeshCache::Serialize(NavMeshCache::Key(in.settings, in.solids, in.areas), recast.data(),
                                static_cast<int>(recast.size()));
    const std::vector<unsigned char> otherBytes = RecastBytes(other);
    struct Case {
        const char* what;
        std::string file;
    };
    std::string flipped = good;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    std::string longer = good;
    longer.push_back('x');
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 3)},
        {"a byte of the mesh flipped", flipped},
        {"a byte too many", longer},
        {"another key's mesh",
         NavMeshCache::Serialize(NavMeshCache::Key(other.settings, other.solids, other.areas),
                                 otherBytes.data(), static_cast<int>(otherBytes.size()))},
        {"not a mesh at all", "{\"navigation\": true}"},
    };
    for (const Case& c : cases) {
        NavMeshCache::Reset();
        NavMeshCache::SetBakeOutput("");  // leave the bad file in place
        ASSERT_TRUE(Files::WriteAllText(FileOf(in).string(), c.file));
        EXPECT_EQ(BuildBytes(in), recast) << c.what;
        EXPECT_EQ(NavMeshCache::stats().rejectedFiles, 1) << c.what;
        EXPECT_EQ(NavMeshCache::stats().recastBuilds, 1) << c.what;
    }
    std::vector<unsigned char> parsed;
    EXPECT_TRUE(
        NavMeshCache::Parse(good, NavMeshCache::Key(in.settings, in.solids, in.areas), parsed));
    EXPECT_EQ(parsed, recast);
}
