#include "platform/gfx/GltfModel.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/content/ContentError.h"

namespace platform {

namespace {

// What the reader takes from an accessor: where its elements are and how to read them.
struct View {
    const uint8_t* data = nullptr;
    size_t count = 0;
    size_t stride = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
};

class Reader {
public:
    Reader(const tinygltf::Model& model, const std::string& file) : m_(model), file_(file) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& expected) const {
        throw ContentError(file_, field, expected);
    }

    View Accessor(int index, const std::string& field) const {
        if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size())
            Fail(field, "an accessor index below " + std::to_string(m_.accessors.size()));
        const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
        if (a.sparse.isSparse) Fail(field, "a dense accessor (sparse ones are not read)");
        View v;
        v.componentType = a.componentType;
        v.normalized = a.normalized;
        v.count = a.count;
        v.components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (v.components <= 0 || size <= 0) Fail(field, "a known accessor type and component");
        const size_t element = static_cast<size_t>(v.components) * static_cast<size_t>(size);
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m_.bufferViews.size())
            Fail(field + ".bufferView", "a buffer view index");
        const tinygltf::BufferView& bv = m_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= m_.buffers.size())
            Fail(field + ".buffer", "a buffer index");
        const std::vector<unsigned char>& buf = m_.buffers[static_cast<size_t>(bv.buffer)].data;
        v.stride = bv.byteStride ? bv.byteStride : element;
        if (v.stride < element) Fail(field + ".byteStride", "at least the element size");
        // Every element must lie inside the view and the view inside its buffer.
        if (bv.byteOffset > buf.size() || bv.byteLength > buf.size() - bv.byteOffset)
            Fail(field + ".bufferView", "a view inside its buffer");
        if (a.byteOffset > bv.byteLength) Fail(field + ".byteOffset", "an offset inside the view");
        if (v.count > 0) {
            const size_t room = bv.byteLength - a.byteOffset;
            if (room < element || (v.count - 1) > (room - element) / v.stride)
                Fail(field + ".count", "elements inside the buffer view");
        }
        v.data = buf.data() + bv.byteOffset + a.byteOffset;
        return v;
    }

    // Component c of element i as a float (normalised integers scaled to 0..1).
    static float Float(const View& v, size_t i, int c) {
        const uint8_t* p = v.data + i * v.stride;
        switch (v.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p + static_cast<size_t>(c) * 4, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                float f = p[c];
                return v.normalized ? f / 255.0f : f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, p + static_cast<size_t>(c) * 2, 2);
                return v.normalized ? static_cast<float>(s) / 65535.0f : static_cast<float>(s);
            }
            default: return 0.0f;
        }
    }

    static uint32_t Uint(const View& v, size_t i, int c) {
        const uint8_t* p = v.data + i * v.stride;
        switch (v.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, p + static_cast<size_t>(c) * 2, 2);
                return s;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t u;
                std::memcpy(&u, p + static_cast<size_t>(c) * 4, 4);
                return u;
            }
            default: return 0;
        }
    }

    void Expect(const View& v, int components, std::initializer_list<int> types,
                const std::string& field, const char* what) const {
        bool typeOk = std::find(types.begin(), types.end(), v.componentType) != types.end();
        if (v.components != components || !typeOk) Fail(field, what);
    }

    float Finite(float f, const std::string& field) const {
        if (!std::isfinite(f)) Fail(field, "finite numbers");
        return f;
    }

private:
    const tinygltf::Model& m_;
    const std::string& file_;
};

Vec3 Mirror(Vec3 v) { return {-v.x, v.y, v.z}; }
Quat Mirror(Quat q) { return {q.x, -q.y, -q.z, q.w}; }
Mat4 Mirror(const Mat4& m) {
    // S * M * S with S = diag(-1, 1, 1, 1): negate row 0 and column 0 (the corner twice).
    Mat4 r = m;
    for (int i = 0; i < 4; ++i) {
        r.At(0, i) = -r.At(0, i);
        r.At(i, 0) = -r.At(i, 0);
    }
    return r;
}

Mat4 LocalMatrix(const tinygltf::Node& n, const Reader& rd, const std::string& field) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i)
            m.m[i] = rd.Finite(static_cast<float>(n.matrix[static_cast<size_t>(i)]), field);
        return m;
    }
    Vec3 t, s{1, 1, 1};
    Quat r;
    if (n.translation.size() == 3)
        t = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
             static_cast<float>(n.translation[2])};
    if (n.rotation.size() == 4)
        r = Quat(static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                 static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3]))
                .Normalized();
    if (n.scale.size() == 3)
        s = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
             static_cast<float>(n.scale[2])};
    for (float f : {t.x, t.y, t.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z}) rd.Finite(f, field);
    return Mat4::TRS(t, r, s);
}

// Decomposes an affine matrix without shear into translation, rotation and scale.
void Decompose(const Mat4& m, Vec3& t, Quat& r, Vec3& s) {
    t = {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
    Vec3 c0{m.At(0, 0), m.At(1, 0), m.At(2, 0)}, c1{m.At(0, 1), m.At(1, 1), m.At(2, 1)},
        c2{m.At(0, 2), m.At(1, 2), m.At(2, 2)};
    s = {c0.Magnitude(), c1.Magnitude(), c2.Magnitude()};
    if (s.x > 0) c0 = c0 * (1.0f / s.x);
    if (s.y > 0) c1 = c1 * (1.0f / s.y);
    if (s.z > 0) c2 = c2 * (1.0f / s.z);
    // Rotation matrix to quaternion.
    float trace = c0.x + c1.y + c2.z;
    if (trace > 0) {
        float k = std::sqrt(trace + 1.0f) * 2.0f;
        r = {(c1.z - c2.y) / k, (c2.x - c0.z) / k, (c0.y - c1.x) / k, 0.25f * k};
    } else if (c0.x > c1.y && c0.x > c2.z) {
        float k = std::sqrt(1.0f + c0.x - c1.y - c2.z) * 2.0f;
        r = {0.25f * k, (c1.x + c0.y) / k, (c2.x + c0.z) / k, (c1.z - c2.y) / k};
    } else if (c1.y > c2.z) {
        float k = std::sqrt(1.0f + c1.y - c0.x - c2.z) * 2.0f;
        r = {(c1.x + c0.y) / k, 0.25f * k, (c2.y + c1.z) / k, (c2.x - c0.z) / k};
    } else {
        float k = std::sqrt(1.0f + c2.z - c0.x - c1.y) * 2.0f;
        r = {(c2.x + c0.z) / k, (c2.y + c1.z) / k, 0.25f * k, (c0.y - c1.x) / k};
    }
    r = r.Normalized();
}

bool RefuseImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                 const unsigned char*, int, void*) {
    return true;  // models carry vertex colours; images are skipped, never decoded
}

bool RefuseFile(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err = "external file " + path + " refused: a model holds all its data";
    return false;
}
bool NoFile(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

}  // namespace

std::unique_ptr<GltfModel> GltfModel::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "a readable GLB file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return FromGlb(bytes.data(), bytes.size(), path);
}

std::unique_ptr<GltfModel> GltfModel::FromGlb(const uint8_t* data, size_t size,
                                              const std::string& file) {
    // The GLB header and chunk table, checked before the library sees them.
    if (size < 20 || std::memcmp(data, "glTF", 4) != 0)
        throw ContentError(file, "", "a GLB file (magic \"glTF\")");
    uint32_t version, length;
    std::memcpy(&version, data + 4, 4);
    std::memcpy(&length, data + 8, 4);
    if (version != 2) throw ContentError(file, "version", "glTF 2");
    if (length != size) throw ContentError(file, "length", "the file's size in the header");
    if (size > std::numeric_limits<unsigned int>::max())
        throw ContentError(file, "length", "a file under 4 GB");

    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(RefuseImage, nullptr);
    tinygltf::FsCallbacks fs{NoFile, SamePath, RefuseFile, NoWrite, nullptr};
    loader.SetFsCallbacks(fs);
    tinygltf::Model gm;
    std::string err, warn;
    if (!loader.LoadBinaryFromMemory(&gm, &err, &warn, data, static_cast<unsigned int>(size)))
        throw ContentError(file, "", "a valid glTF binary (" + err + ")");

    Reader rd(gm, file);
    auto model = std::make_unique<GltfModel>();
    model->name = file;

    // Nodes: reorder so parents come first, and find each node's parent.
    const size_t nodeCount = gm.nodes.size();
    if (nodeCount > 1024) rd.Fail("nodes", "at most 1024 nodes");
    std::vector<int> parent(nodeCount, -1);
    for (size_t i = 0; i < nodeCount; ++i)
        for (int c : gm.nodes[i].children) {
            if (c < 0 || static_cast<size_t>(c) >= nodeCount ||
                parent[static_cast<size_t>(c)] != -1 || static_cast<size_t>(c) == i)
                rd.Fail("nodes[" + std::to_string(i) + "].children", "a tree of node indices");
            parent[static_cast<size_t>(c)] = static_cast<int>(i);
        }
    std::vector<int> order, newIndex(nodeCount, -1);
    for (size_t i = 0; i < nodeCount; ++i)
        if (parent[i] == -1) order.push_back(static_cast<int>(i));
    for (size_t k = 0; k < order.size(); ++k)
        for (int c : gm.nodes[static_cast<size_t>(order[k])].children) order.push_back(c);
    if (order.size() != nodeCount) rd.Fail("nodes", "a tree without cycles");
    for (size_t k = 0; k < order.size(); ++k)
        newIndex[static_cast<size_t>(order[k])] = static_cast<int>(k);

    std::vector<Mat4> world(nodeCount);  // glTF axes, by new index
    for (size_t k = 0; k < nodeCount; ++k) {
        const tinygltf::Node& n = gm.nodes[static_cast<size_t>(order[k])];
        const std::string field = "nodes[" + std::to_string(order[k]) + "]";
        Mat4 local = LocalMatrix(n, rd, field);
        GltfNode out;
        out.name = n.name;
        int p = parent[static_cast<size_t>(order[k])];
        out.parent = p < 0 ? -1 : newIndex[static_cast<size_t>(p)];
        world[k] = out.parent < 0 ? local : world[static_cast<size_t>(out.parent)] * local;
        Vec3 t, s;
        Quat r;
        Decompose(local, t, r, s);
        out.translation = Mirror(t);
        out.rotation = Mirror(r);
        out.scale = s;
        model->nodes.push_back(std::move(out));
    }

    // The mesh: the first node with one, every triangle primitive of it.
    int meshNode = -1;
    for (size_t k = 0; k < nodeCount && meshNode < 0; ++k)
        if (gm.nodes[static_cast<size_t>(order[k])].mesh >= 0) meshNode = static_cast<int>(k);
    if (meshNode < 0) rd.Fail("nodes", "a node with a mesh");
    const tinygltf::Node& mn = gm.nodes[static_cast<size_t>(order[static_cast<size_t>(meshNode)])];
    if (static_cast<size_t>(mn.mesh) >= gm.meshes.size()) rd.Fail("nodes.mesh", "a mesh index");
    const int skinIndex = mn.skin;
    if (skinIndex >= 0) {
        if (static_cast<size_t>(skinIndex) >= gm.skins.size())
            rd.Fail("nodes.skin", "a skin index");
        const tinygltf::Skin& sk = gm.skins[static_cast<size_t>(skinIndex)];
        if (sk.joints.empty() || sk.joints.size() > kMaxJoints)
            rd.Fail("skins.joints", "1 to " + std::to_string(kMaxJoints) + " joints");
        for (int j : sk.joints) {
            if (j < 0 || static_cast<size_t>(j) >= nodeCount)
                rd.Fail("skins.joints", "node indices");
            model->joints.push_back(newIndex[static_cast<size_t>(j)]);
        }
        model->inverseBind.assign(sk.joints.size(), Mat4::Identity());
        if (sk.inverseBindMatrices >= 0) {
            View v = rd.Accessor(sk.inverseBindMatrices, "skins.inverseBindMatrices");
            rd.Expect(v, 16, {TINYGLTF_COMPONENT_TYPE_FLOAT}, "skins.inverseBindMatrices",
                      "MAT4 floats");
            if (v.count < sk.joints.size())
                rd.Fail("skins.inverseBindMatrices", "one matrix per joint");
            for (size_t j = 0; j < sk.joints.size(); ++j) {
                Mat4 ib;
                for (int c = 0; c < 16; ++c)
                    ib.m[c] = rd.Finite(Reader::Float(v, j, c), "skins.inverseBindMatrices");
                model->inverseBind[j] = Mirror(ib);
            }
        }
    }
    // A rigid mesh takes its node's placement into its vertices; a skinned one is placed by
    // its joints alone.
    const Mat4 bake = skinIndex >= 0 ? Mat4::Identity() : world[static_cast<size_t>(meshNode)];

    const tinygltf::Mesh& mesh = gm.meshes[static_cast<size_t>(mn.mesh)];
    for (size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
        const tinygltf::Primitive& prim = mesh.primitives[pi];
        const std::string field =
            "meshes[" + std::to_string(mn.mesh) + "].primitives[" + std::to_string(pi) + "]";
        if (prim.mode != TINYGLTF_MODE_TRIANGLES) rd.Fail(field + ".mode", "triangles");
        auto attr = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        if (attr("POSITION") < 0) rd.Fail(field + ".attributes", "POSITION");
        View pos = rd.Accessor(attr("POSITION"), field + ".POSITION");
        rd.Expect(pos, 3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, field + ".POSITION", "VEC3 floats");
        const size_t base = model->vertices.size();
        if (pos.count > kMaxVertices - base)
            rd.Fail(field + ".POSITION", "at most " + std::to_string(kMaxVertices) + " vertices");
        View nrm, col, jnt, wgt;
        const bool hasNormal = attr("NORMAL") >= 0, hasColor = attr("COLOR_0") >= 0;
        const bool hasSkin = skinIndex >= 0 && attr("JOINTS_0") >= 0 && attr("WEIGHTS_0") >= 0;
        if (hasNormal) {
            nrm = rd.Accessor(attr("NORMAL"), field + ".NORMAL");
            rd.Expect(nrm, 3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, field + ".NORMAL", "VEC3 floats");
        }
        if (hasColor) {
            col = rd.Accessor(attr("COLOR_0"), field + ".COLOR_0");
            if ((col.components != 3 && col.components != 4) ||
                (col.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !col.normalized))
                rd.Fail(field + ".COLOR_0", "VEC3 or VEC4 of floats or normalised integers");
        }
        if (hasSkin) {
            jnt = rd.Accessor(attr("JOINTS_0"), field + ".JOINTS_0");
            rd.Expect(
                jnt, 4,
                {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                field + ".JOINTS_0", "VEC4 of unsigned bytes or shorts");
            wgt = rd.Accessor(attr("WEIGHTS_0"), field + ".WEIGHTS_0");
            if (wgt.components != 4 ||
                (wgt.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !wgt.normalized))
                rd.Fail(field + ".WEIGHTS_0", "VEC4 of floats or normalised integers");
        }
        for (const View* v : {&nrm, &col, &jnt, &wgt})
            if (v->data && v->count < pos.count)
                rd.Fail(field + ".attributes", "one value per vertex");
        for (size_t i = 0; i < pos.count; ++i) {
            GltfVertex vx{};
            Vec3 p{rd.Finite(Reader::Float(pos, i, 0), field),
                   rd.Finite(Reader::Float(pos, i, 1), field),
                   rd.Finite(Reader::Float(pos, i, 2), field)};
            Vec3 n{0, 1, 0};
            if (hasNormal)
                n = {rd.Finite(Reader::Float(nrm, i, 0), field),
                     rd.Finite(Reader::Float(nrm, i, 1), field),
                     rd.Finite(Reader::Float(nrm, i, 2), field)};
            p = Mirror(bake.MultiplyPoint3x4(p));
            n = Mirror(bake.TransformDirection(n)).Normalized();
            std::memcpy(vx.position, &p.x, sizeof vx.position);
            vx.normal[0] = n.x;
            vx.normal[1] = n.y;
            vx.normal[2] = n.z;
            for (int c = 0; c < 4; ++c) {
                float f = 1.0f;
                if (hasColor && c < col.components) f = Reader::Float(col, i, c);
                if (!std::isfinite(f)) rd.Fail(field + ".COLOR_0", "finite numbers");
                vx.color[c] = static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
            }
            vx.weights[0] = 1.0f;
            if (hasSkin) {
                float sum = 0;
                for (int c = 0; c < 4; ++c) {
                    uint32_t j = Reader::Uint(jnt, i, c);
                    float w = Reader::Float(wgt, i, c);
                    if (!std::isfinite(w) || w < 0) rd.Fail(field + ".WEIGHTS_0", "weights >= 0");
                    if (w > 0 && j >= model->joints.size())
                        rd.Fail(field + ".JOINTS_0", "joint indices inside the skin");
                    vx.joints[c] = static_cast<uint8_t>(w > 0 ? j : 0);
                    vx.weights[c] = w;
                    sum += w;
                }
                if (sum <= 0) rd.Fail(field + ".WEIGHTS_0", "weights that add up to more than 0");
                for (float& w : vx.weights) w /= sum;
            }
            model->vertices.push_back(vx);
        }
        // Triangles, two corners swapped: the mirror turned the winding around.
        auto addTriangle = [&](uint32_t a, uint32_t b, uint32_t c) {
            for (uint32_t k : {a, b, c})
                if (k >= pos.count) rd.Fail(field + ".indices", "indices below the vertex count");
            model->indices.push_back(static_cast<uint16_t>(base + a));
            model->indices.push_back(static_cast<uint16_t>(base + c));
            model->indices.push_back(static_cast<uint16_t>(base + b));
        };
        if (prim.indices >= 0) {
            View ix = rd.Accessor(prim.indices, field + ".indices");
            if (ix.components != 1 || (ix.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                       ix.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                       ix.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
                rd.Fail(field + ".indices", "SCALAR unsigned integers");
            if (ix.count % 3 != 0) rd.Fail(field + ".indices", "whole triangles");
            for (size_t i = 0; i + 2 < ix.count; i += 3)
                addTriangle(Reader::Uint(ix, i, 0), Reader::Uint(ix, i + 1, 0),
                            Reader::Uint(ix, i + 2, 0));
        } else {
            if (pos.count % 3 != 0) rd.Fail(field + ".POSITION", "whole triangles");
            for (uint32_t i = 0; i + 2 < pos.count; i += 3) addTriangle(i, i + 1, i + 2);
        }
    }
    if (model->indices.empty()) rd.Fail("meshes", "at least one triangle");
    model->boundsMin = {1e30f, 1e30f, 1e30f};
    model->boundsMax = {-1e30f, -1e30f, -1e30f};
    for (const GltfVertex& v : model->vertices) {
        Vec3 p{v.position[0], v.position[1], v.position[2]};
        model->boundsMin = {std::min(model->boundsMin.x, p.x), std::min(model->boundsMin.y, p.y),
                            std::min(model->boundsMin.z, p.z)};
        model->boundsMax = {std::max(model->boundsMax.x, p.x), std::max(model->boundsMax.y, p.y),
                            std::max(model->boundsMax.z, p.z)};
    }

    // Clips
    if (model->skinned()) {
        for (size_t ai = 0; ai < gm.animations.size(); ++ai) {
            const tinygltf::Animation& an = gm.animations[ai];
            const std::string field = "animations[" + std::to_string(ai) + "]";
            GltfClip clip;
            clip.name = an.name;
            clip.start = std::numeric_limits<float>::max();
            clip.end = std::numeric_limits<float>::lowest();
            for (size_t ci = 0; ci < an.channels.size(); ++ci) {
                const tinygltf::AnimationChannel& ch = an.channels[ci];
                const std::string cf = field + ".channels[" + std::to_string(ci) + "]";
                if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= nodeCount)
                    rd.Fail(cf + ".target.node", "a node index");
                GltfChannel out;
                out.node = newIndex[static_cast<size_t>(ch.target_node)];
                int comps = 3;
                if (ch.target_path == "translation") {
                    out.path = GltfChannel::Path::Translation;
                } else if (ch.target_path == "rotation") {
                    out.path = GltfChannel::Path::Rotation;
                    comps = 4;
                } else if (ch.target_path == "scale") {
                    out.path = GltfChannel::Path::Scale;
                } else {
                    continue;  // morph weights: not used by the game's models
                }
                if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= an.samplers.size())
                    rd.Fail(cf + ".sampler", "a sampler index");
                const tinygltf::AnimationSampler& sm = an.samplers[static_cast<size_t>(ch.sampler)];
                if (sm.interpolation == "STEP")
                    out.step = true;
                else if (!sm.interpolation.empty() && sm.interpolation != "LINEAR")
                    rd.Fail(cf + ".interpolation", "LINEAR or STEP");
                View in = rd.Accessor(sm.input, cf + ".input");
                rd.Expect(in, 1, {TINYGLTF_COMPONENT_TYPE_FLOAT}, cf + ".input", "SCALAR floats");
                View val = rd.Accessor(sm.output, cf + ".output");
                rd.Expect(val, comps, {TINYGLTF_COMPONENT_TYPE_FLOAT}, cf + ".output",
                          comps == 4 ? "VEC4 floats" : "VEC3 floats");
                if (in.count == 0 || val.count != in.count)
                    rd.Fail(cf + ".output", "one value per key time");
                for (size_t k = 0; k < in.count; ++k) {
                    float t = rd.Finite(Reader::Float(in, k, 0), cf + ".input");
                    if (k > 0 && t < out.times.back())
                        rd.Fail(cf + ".input", "ascending key times");
                    out.times.push_back(t);
                    float v[4] = {0, 0, 0, 1};
                    for (int c = 0; c < comps; ++c)
                        v[c] = rd.Finite(Reader::Float(val, k, c), cf + ".output");
                    if (out.path == GltfChannel::Path::Translation) {
                        v[0] = -v[0];
                    } else if (out.path == GltfChannel::Path::Rotation) {
                        v[1] = -v[1];
                        v[2] = -v[2];
                    }
                    out.values.insert(out.values.end(), v, v + comps);
                }
                clip.start = std::min(clip.start, out.times.front());
                clip.end = std::max(clip.end, out.times.back());
                clip.channels.push_back(std::move(out));
            }
            if (clip.channels.empty()) clip.start = clip.end = 0;
            model->clips.push_back(std::move(clip));
        }
    }
    return model;
}

int GltfModel::FindClip(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

int GltfModel::FindJoint(std::string_view nodeName) const {
    for (size_t i = 0; i < joints.size(); ++i)
        if (nodes[static_cast<size_t>(joints[i])].name == nodeName) return static_cast<int>(i);
    return -1;
}

namespace {

// Value of a channel at time t: the keys around it, linear (slerp for rotations) or step.
void Evaluate(const GltfChannel& ch, float t, Vec3& translation, Quat& rotation, Vec3& scale) {
    const size_t n = ch.times.size();
    size_t hi = static_cast<size_t>(std::upper_bound(ch.times.begin(), ch.times.end(), t) -
                                    ch.times.begin());
    size_t a = hi == 0 ? 0 : hi - 1;
    size_t b = hi >= n ? n - 1 : hi;
    float f = 0;
    if (a != b && !ch.step) {
        float span = ch.times[b] - ch.times[a];
        f = span > 0 ? (t - ch.times[a]) / span : 0;
    }
    if (ch.path == GltfChannel::Path::Rotation) {
        const float* va = &ch.values[a * 4];
        const float* vb = &ch.values[b * 4];
        Quat qa(va[0], va[1], va[2], va[3]), qb(vb[0], vb[1], vb[2], vb[3]);
        rotation = Quat::Slerp(qa.Normalized(), qb.Normalized(), f);
        return;
    }
    const float* va = &ch.values[a * 3];
    const float* vb = &ch.values[b * 3];
    Vec3 v{va[0] + (vb[0] - va[0]) * f, va[1] + (vb[1] - va[1]) * f, va[2] + (vb[2] - va[2]) * f};
    if (ch.path == GltfChannel::Path::Translation)
        translation = v;
    else
        scale = v;
}

}  // namespace

void GltfModel::Sample(int clip, float t, std::vector<Mat4>& out,
                       std::vector<Mat4>& scratch) const {
    out.resize(joints.size());
    scratch.resize(nodes.size());
    const GltfClip* c = clip >= 0 && static_cast<size_t>(clip) < clips.size()
                            ? &clips[static_cast<size_t>(clip)]
                            : nullptr;
    const float time = c ? c->start + (c->end - c->start) * std::clamp(t, 0.0f, 1.0f) : 0.0f;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The rest placement; a channel replaces what it drives.
        const GltfNode& node = nodes[i];
        Vec3 translation = node.translation, scale = node.scale;
        Quat rotation = node.rotation;
        if (c)
            for (const GltfChannel& ch : c->channels)
                if (static_cast<size_t>(ch.node) == i)
                    Evaluate(ch, time, translation, rotation, scale);
        Mat4 local = Mat4::TRS(translation, rotation, scale);
        scratch[i] = node.parent < 0 ? local : scratch[static_cast<size_t>(node.parent)] * local;
    }
    for (size_t j = 0; j < joints.size(); ++j)
        out[j] = scratch[static_cast<size_t>(joints[j])] * inverseBind[j];
}

}  // namespace platform
