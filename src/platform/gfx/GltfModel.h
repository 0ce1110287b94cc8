#pragma once
// A model read from a glTF binary (GLB): one triangle mesh with flat colours, an optional
// skin (joints and inverse bind matrices), the node hierarchy and the animation clips.
// The only place that reads glTF; the window loads these when it first draws a model that
// names one (ModelAsset::gltf), headless runs never do.
//
// Axes: glTF is right-handed (+y up, a model faces +z, its right hand towards -x); the game
// is left-handed (+y up, +z forward, +x right). Reading mirrors x: positions, normals, node
// translations, rotations (x, y, z, w) -> (x, -y, -z, w), inverse bind matrices and every
// animation channel; the mirror reverses each triangle's winding, so the reader swaps two
// corners of every triangle to keep front faces in front.
//
// A model file is outside input: anything malformed (a bad chunk, an accessor outside its
// buffer, an index past the vertices, a joint past the skin, a non-finite number, more than
// kMaxJoints joints or kMaxVertices vertices) is a ContentError naming the file, never a
// crash. Only what the file holds is read: external buffer or image files are refused.
//
// Clips: each glTF animation is a clip named as in the file. Sample() takes a normalised
// time 0..1 of the clip (the caller maps the animator's time onto it) and writes one
// skinning matrix per joint: model-space joint placement times inverse bind matrix.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

struct GltfVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];   // rgba, 0..255
    uint8_t joints[4];  // skin joint indices (0 for rigid models)
    float weights[4];   // sum 1 (1, 0, 0, 0 for rigid models)
};

struct GltfNode {
    std::string name;
    int parent = -1;  // nodes are ordered so that a parent comes before its children
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

struct GltfChannel {
    enum class Path : uint8_t { Translation, Rotation, Scale };
    int node = 0;
    Path path = Path::Translation;
    bool step = false;          // STEP interpolation, else LINEAR
    std::vector<float> times;   // ascending seconds
    std::vector<float> values;  // 3 (translation, scale) or 4 (rotation) per key
};

struct GltfClip {
    std::string name;
    float start = 0, end = 0;  // seconds spanned by the channels' keys
    std::vector<GltfChannel> channels;
};

class GltfModel {
public:
    static constexpr int kMaxJoints = 64;
    static constexpr size_t kMaxVertices = 65535;

    std::string name;
    std::vector<GltfVertex> vertices;
    std::vector<uint16_t> indices;  // triangles, front faces as the game draws them
    std::vector<GltfNode> nodes;
    std::vector<int> joints;  // node of each skin joint; empty for a rigid model
    std::vector<Mat4> inverseBind;
    std::vector<GltfClip> clips;

    bool skinned() const { return !joints.empty(); }
    size_t triangleCount() const { return indices.size() / 3; }
    /// Axis-aligned box around the vertices at rest.
    Vec3 boundsMin, boundsMax;

    /// Reads a GLB from memory. Throws ContentError naming file on malformed data.
    static std::unique_ptr<GltfModel> FromGlb(const uint8_t* data, size_t size,
                                              const std::string& file);
    /// Reads a GLB file. Throws ContentError when it cannot be read or is malformed.
    static std::unique_ptr<GltfModel> Load(const std::string& path);

    /// Index of the clip with this exact name, -1 when there is none.
    int FindClip(std::string_view clipName) const;
    /// Index of the joint whose node has this name, -1 when there is none.
    int FindJoint(std::string_view nodeName) const;

    /// Skinning matrices of the pose of clip (-1: the rest pose) at normalised time t
    /// (clamped to 0..1). out gets one matrix per joint; scratch holds the node placements.
    /// Neither allocates once they have room.
    void Sample(int clip, float t, std::vector<Mat4>& out, std::vector<Mat4>& scratch) const;
};

}  // namespace platform
