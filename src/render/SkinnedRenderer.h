#pragma once
// Draws the models that name a glTF file (ModelAsset::gltf) in place of their primitive
// parts: skinned characters and rigid props through one shader (SkinnedShaders.h). A GLB
// is read the first time a model that names it is drawn; one that cannot be read is named
// once on stderr and that model keeps drawing as primitives.
//
// Poses: the animator on the object or its nearest ancestor gives the state and its
// normalised time; the clip named after the state is sampled at that time (its fractional
// part for a looping state, clamped to 1 for a one-shot), stretched over the clip's keys,
// so the content clips stay the authority on timing. A state without a clip of its name
// plays "idle"; a model without clips stands in its rest pose.
//
// Batching: all joint matrices of a pass go into one float texture; each distinct model is
// one instanced draw per pass, whatever the number of units showing it.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/GltfModel.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Mat4.h"
#include "render/FrameStats.h"
#include "render/GlShader.h"

namespace platform {
class ModelAsset;
class ModelRenderer;
class Material;
}  // namespace platform

namespace render {

class SkinnedRenderer {
public:
    /// Lighting of a camera's pass, the values the primitive models get.
    struct Light {
        platform::Vec3 eye, sunDirection;
        platform::ColorRGBA sunColor, ambient, ground, fog;
        float fogStart = 0, fogEnd = 1;
    };

    SkinnedRenderer();
    ~SkinnedRenderer();
    SkinnedRenderer(const SkinnedRenderer&) = delete;
    SkinnedRenderer& operator=(const SkinnedRenderer&) = delete;

    /// Builds the shader and the joint texture; false with a message when the driver refuses.
    bool Init(std::string& error);
    /// Forgets the instances of the last camera.
    void Clear();
    /// Queues the renderer's model placed at place (its node's world TRS) with its active
    /// material. False when the model has no usable glTF model: draw its parts instead.
    bool Add(const platform::ModelRenderer& renderer, const platform::Material& material,
             const platform::Mat4& place);
    /// Draws the queued opaque instances (then their outlines) or the translucent ones. Expects
    /// depth test on and culling of back faces with clockwise front faces, as the primitive
    /// passes set them.
    void DrawOpaque(const platform::Mat4& viewProj, const Light& light, FrameStats& stats);
    void DrawBlended(const platform::Mat4& viewProj, const Light& light, FrameStats& stats);
    /// The additive ones (fireballs, glows), with the additive blend set by the caller.
    void DrawAdditive(const platform::Mat4& viewProj, const Light& light, FrameStats& stats);

    /// Models read so far (tests and statistics).
    size_t loadedCount() const { return models_.size(); }

private:
    struct GpuModel {
        std::unique_ptr<platform::GltfModel> data;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        int idleClip = -1;
    };
    struct Instance {
        float base[4];     // x: first joint matrix in the joint texture, y: surface kind,
                           // z: its stone size
        float color[4];    // material colour (tint, fade)
        float rim[4];      // rgb, size
        float outline[4];  // rgb, extrusion in world units
    };
    struct Queued {
        int model;
        Instance inst;
    };
    enum Pass { kOpaque, kOutline, kBlended, kAdditive, kPassCount };

    int Resolve(const platform::ModelAsset& asset);
    void Upload();
    void DrawQueue(std::vector<Queued>& queue, const platform::Mat4& viewProj, const Light& light,
                   float outlinePass, FrameStats& stats);

    GlShader shader_;
    GLuint instanceBuffer_ = 0;
    GLuint jointTexture_ = 0;
    int textureRows_ = 0;
    bool uploaded_ = false;
    std::vector<GpuModel> models_;
    std::unordered_map<const platform::ModelAsset*, int> byAsset_;  // -1: primitives
    std::vector<Queued> queues_[kPassCount];
    std::vector<float> joints_;  // 12 floats (3 rows) per matrix
    std::vector<platform::Mat4> pose_, scratch_;
    std::vector<Instance> batch_;
};

}  // namespace render
