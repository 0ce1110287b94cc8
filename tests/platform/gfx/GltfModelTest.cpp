#include "platform/gfx/GltfModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"

using namespace platform;

namespace {

// A GLB from a JSON chunk and a binary chunk, each padded to four bytes.
std::vector<uint8_t> Glb(std::string json, std::vector<uint8_t> bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        out.insert(out.end(), b, b + 4);
    };
    const uint32_t total = static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size());
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    u32(2);
    u32(total);
    u32(static_cast<uint32_t>(json.size()));
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), json.begin(), json.end());
    u32(static_cast<uint32_t>(bin.size()));
    out.insert(out.end(), {'B', 'I', 'N', 0});
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

template <class T>
void Put(std::vector<uint8_t>& bin, std::initializer_list<T> values) {
    for (T v : values) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bin.insert(bin.end(), b, b + sizeof(T));
    }
}

// One triangle skinned to two joints ("root" and its child "tip", one unit above it), and a
// clip "turn" whose keys (1 s to 2 s) turn root a quarter about glTF's +y.
struct Fixture {
    std::string json;
    std::vector<uint8_t> bin;
    // Byte offsets of what the malformed cases change.
    size_t positions = 0, indices = 36, joints = 44;

    Fixture() {
        Put<float>(bin, {1, 0, 0, 0, 0, 0, 0, 1, 0});  // positions, glTF axes
        Put<uint16_t>(bin, {0, 1, 2, 0});              // indices (+ padding)
        Put<uint8_t>(bin, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
        Put<float>(bin, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
        Put<float>(bin, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});   // root: rest at 0
        Put<float>(bin, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});  // tip: rest at y 1
        Put<float>(bin, {1, 2});                                             // key times
        const float s = std::sqrt(0.5f);
        Put<float>(bin, {0, 0, 0, 1, 0, s, 0, s});  // rotations
        json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1]}],
"nodes":[{"name":"mesh","mesh":0,"skin":0},{"name":"root","children":[2]},
 {"name":"tip","translation":[0,1,0]}],
"meshes":[{"primitives":[{"attributes":{"POSITION":0,"JOINTS_0":2,"WEIGHTS_0":3},"indices":1}]}],
"skins":[{"joints":[1,2],"inverseBindMatrices":4}],
"animations":[{"name":"turn","channels":[{"sampler":0,"target":{"node":1,"path":"rotation"}}],
 "samplers":[{"input":5,"output":6}]}],
"accessors":[
 {"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},
 {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"},
 {"bufferView":2,"componentType":5121,"count":3,"type":"VEC4"},
 {"bufferView":3,"componentType":5126,"count":3,"type":"VEC4"},
 {"bufferView":4,"componentType":5126,"count":2,"type":"MAT4"},
 {"bufferView":5,"componentType":5126,"count":2,"type":"SCALAR"},
 {"bufferView":6,"componentType":5126,"count":2,"type":"VEC4"}],
"bufferViews":[
 {"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6},
 {"buffer":0,"byteOffset":44,"byteLength":12},{"buffer":0,"byteOffset":56,"byteLength":48},
 {"buffer":0,"byteOffset":104,"byteLength":128},{"buffer":0,"byteOffset":232,"byteLength":8},
 {"buffer":0,"byteOffset":240,"byteLength":32}],
"buffers":[{"byteLength":272}]})";
    }
    std::vector<uint8_t> Bytes() const { return Glb(json, bin); }
    std::unique_ptr<GltfModel> Read() const {
        std::vector<uint8_t> b = Bytes();
        return GltfModel::FromGlb(b.data(), b.size(), "fixture.glb");
    }
};

Vec3 At(const GltfVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(GltfModel, ReadsIntoTheGameAxesWithMirroredWindingBonesAndClips) {
    auto m = Fixture().Read();
    ASSERT_EQ(m->vertices.size(), 3u);
    // glTF's +x is a model's left: the game's -x.
    ExpectNear(At(m->vertices[0]), {-1, 0, 0});
    ExpectNear(At(m->vertices[2]), {0, 1, 0});
    EXPECT_EQ(m->indices, (std::vector<uint16_t>{0, 2, 1}));
    ASSERT_TRUE(m->skinned());
    EXPECT_EQ(m->FindJoint("root"), 0);
    EXPECT_EQ(m->FindJoint("tip"), 1);
    EXPECT_EQ(m->FindJoint("mesh"), -1);
    ASSERT_EQ(m->FindClip("turn"), 0);
    EXPECT_EQ(m->FindClip("idle"), -1);
    EXPECT_FLOAT_EQ(m->clips[0].start, 1.0f);
    EXPECT_FLOAT_EQ(m->clips[0].end, 2.0f);

    std::vector<Mat4> pose, scratch;
    // Rest pose: every vertex where the file put it.
    m->Sample(-1, 0, pose, scratch);
    ASSERT_EQ(pose.size(), 2u);
    ExpectNear(pose[0].MultiplyPoint3x4(At(m->vertices[0])), {-1, 0, 0});
    ExpectNear(pose[1].MultiplyPoint3x4(At(m->vertices[2])), {0, 1, 0});
    // A quarter turn about glTF's +y takes glTF's +x to -z; mirrored, the game's -x goes to
    // -z as well. Halfway through the clip (1.5 s of keys from 1 s to 2 s) is half the turn,
    // and the tip rides along.
    m->Sample(0, 1.0f, pose, scratch);
    ExpectNear(pose[0].MultiplyPoint3x4(At(m->vertices[0])), {0, 0, -1});
    m->Sample(0, 0.5f, pose, scratch);
    const float h = std::sqrt(0.5f);
    ExpectNear(pose[0].MultiplyPoint3x4(At(m->vertices[0])), {-h, 0, -h});
    ExpectNear(pose[1].MultiplyPoint3x4(At(m->vertices[2])), {0, 1, 0});
    // Times outside 0..1 hold the ends.
    m->Sample(0, 7.0f, pose, scratch);
    ExpectNear(pose[0].MultiplyPoint3x4(At(m->vertices[0])), {0, 0, -1});
}

TEST(GltfModel, MalformedFilesAreContentErrorsNamingTheFile) {
    struct Case {
        const char* what;
        void (*change)(Fixture&);
    };
    const Case cases[] = {
        {"accessor past its view",
         [](Fixture& f) {
             f.json.replace(f.json.find(R"("count":3,"type":"VEC3")"), 9, R"("count":4)");
         }},
        {"view past its buffer",
         [](Fixture& f) {
             f.json.replace(f.json.find(R"("byteOffset":240,"byteLength":32)"), 32,
                            R"("byteOffset":240,"byteLength":320)");
         }},
        {"index past the vertices", [](Fixture& f) { f.bin[f.indices + 2] = 9; }},
        {"joint past the skin", [](Fixture& f) { f.bin[f.joints + 8] = 7; }},
        {"non-finite position",
         [](Fixture& f) {
             const float nan = std::nanf("");
             std::memcpy(&f.bin[f.positions + 4], &nan, 4);
         }},
        {"an external buffer file",
         [](Fixture& f) {
             f.json.replace(f.json.find(R"("buffers":[{"byteLength":272}])"), 30,
                            R"("buffers":[{"byteLength":272},{"byteLength":4,"uri":"../x.bin"}])");
         }},
        {"no mesh",
         [](Fixture& f) {
             f.json.replace(f.json.find(R"("mesh":0,"skin":0)"), 17, R"("camera":0)");
         }},
        {"a node its own parent",
         [](Fixture& f) {
             f.json.replace(f.json.find(R"("children":[2])"), 14, R"("children":[1])");
         }},
        {"points, not triangles",
         [](Fixture& f) {
             f.json.replace(f.json.find(R"("indices":1)"), 11, R"("indices":1,"mode":0)");
         }},
        {"descending key times",
         [](Fixture& f) { std::memcpy(&f.bin[232], "\0\0\0\x40\0\0\x80\x3f", 8); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.change(f);
        std::vector<uint8_t> b = f.Bytes();
        try {
            GltfModel::FromGlb(b.data(), b.size(), "bad.glb");
            ADD_FAILURE() << c.what << ": read without an error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "bad.glb") << c.what;
        }
    }
    // Damage to the container itself: short, wrong magic, a length that is not the size,
    // a JSON chunk that is not JSON, and every truncation of a good file.
    std::vector<uint8_t> good = Fixture().Bytes();
    std::vector<std::vector<uint8_t>> broken = {{}, {'g', 'l', 'T'}};
    broken.push_back(good);
    broken.back()[0] = 'G';
    broken.push_back(good);
    broken.back()[8] ^= 4;
    broken.push_back(Glb("{not json", {}));
    for (size_t n = 0; n < good.size(); n += 7)
        broken.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    for (const auto& b : broken)
        EXPECT_THROW(GltfModel::FromGlb(b.data(), b.size(), "bad.glb"), ContentError) << b.size();
    EXPECT_THROW(GltfModel::Load("/nonexistent/model.glb"), ContentError);
}

// The committed knight: the sword rides on the right hand (+x) and points forward (+z), the
// shield arm is on the left, and every triangle winds so that its front is the side its
// normal faces, as the game's own meshes do.
TEST(GltfModel, TheKnightHoldsItsSwordInTheRightHandAndFacesForward) {
    auto m = GltfModel::Load(std::string(RIFTROOMS_CONTENT_DIR) + "/models/gltf/knight.glb");
    const int weapon = m->FindJoint("weapon"), armL = m->FindJoint("armL");
    ASSERT_GE(weapon, 0);
    ASSERT_GE(armL, 0);
    Vec3 sword, shield;
    int swordCount = 0, shieldCount = 0;
    for (const GltfVertex& v : m->vertices) {
        if (v.weights[0] < 0.99f) continue;
        if (v.joints[0] == weapon) {
            sword = sword + At(v);
            ++swordCount;
        } else if (v.joints[0] == armL) {
            shield = shield + At(v);
            ++shieldCount;
        }
    }
    ASSERT_GT(swordCount, 0);
    ASSERT_GT(shieldCount, 0);
    sword = sword * (1.0f / static_cast<float>(swordCount));
    shield = shield * (1.0f / static_cast<float>(shieldCount));
    EXPECT_GT(sword.x, 0.2f);
    EXPECT_GT(sword.z, 0.2f);
    EXPECT_LT(shield.x, -0.2f);

    size_t agree = 0, total = 0;
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const GltfVertex& a = m->vertices[m->indices[i]];
        Vec3 e1 = At(m->vertices[m->indices[i + 1]]) - At(a);
        Vec3 e2 = At(m->vertices[m->indices[i + 2]]) - At(a);
        Vec3 face = Vec3::Cross(e1, e2);
        if (face.Magnitude() < 1e-7f) continue;
        ++total;
        if (Vec3::Dot(face, Vec3{a.normal[0], a.normal[1], a.normal[2]}) > 0) ++agree;
    }
    ASSERT_GT(total, 100u);
    EXPECT_EQ(agree, total);
}
