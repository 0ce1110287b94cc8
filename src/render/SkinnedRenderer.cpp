#include "render/SkinnedRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/ModelAsset.h"
#include "platform/gfx/ModelRenderer.h"
#include "render/SkinnedShaders.h"
#include "render/SurfaceShaders.h"

namespace render {

using namespace platform;

namespace {

constexpr int kPerRow = 341;  // joint matrices per texture row: 1023 RGBA texels
constexpr int kTextureWidth = kPerRow * 3;

void SetVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void SetRgb(GLint loc, ColorRGBA c) { glUniform3f(loc, c.r, c.g, c.b); }

// Time within the clip (0..1) for the animator's normalised time of its state.
float ClipTime(float normalized, bool loop) {
    if (loop) return normalized - std::floor(normalized);
    return std::clamp(normalized, 0.0f, 1.0f);
}

}  // namespace

SkinnedRenderer::SkinnedRenderer() = default;

SkinnedRenderer::~SkinnedRenderer() {
    for (GpuModel& m : models_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        GLuint bufs[2] = {m.vbo, m.ibo};
        glDeleteBuffers(2, bufs);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (jointTexture_) glDeleteTextures(1, &jointTexture_);
}

bool SkinnedRenderer::Init(std::string& error) {
    static_assert(sizeof(Instance) == 16 * sizeof(float));
    static_assert(sizeof(GltfVertex) == 48);
    const std::string fragment =
        std::string(shaders::kSurfaceFunctions) + shaders::kSkinnedFragment;
    if (!shader_.Build(shaders::kSkinnedVertex, fragment.c_str(), error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenTextures(1, &jointTexture_);
    glBindTexture(GL_TEXTURE_2D, jointTexture_);
    // Float textures are not filterable on GLES 3.0: texelFetch with nearest sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

int SkinnedRenderer::Resolve(const ModelAsset& asset) {
    auto it = byAsset_.find(&asset);
    if (it != byAsset_.end()) return it->second;
    int index = -1;
    const std::string path = Assets::DefaultContentDir() + "/models/gltf/" + asset.gltf + ".glb";
    try {
        GpuModel gm;
        gm.data = GltfModel::Load(path);
        if (gm.data->joints.size() > static_cast<size_t>(GltfModel::kMaxJoints))
            throw ContentError(path, "skins.joints", "at most 64 joints");
        gm.idleClip = gm.data->FindClip("idle");
        glGenVertexArrays(1, &gm.vao);
        glGenBuffers(1, &gm.vbo);
        glGenBuffers(1, &gm.ibo);
        glBindVertexArray(gm.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(gm.data->vertices.size() * sizeof(GltfVertex)),
                     gm.data->vertices.data(), GL_STATIC_DRAW);
        const GLsizei vs = sizeof(GltfVertex);
        auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, at(offsetof(GltfVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, at(offsetof(GltfVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, vs, at(offsetof(GltfVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, vs,
                              at(offsetof(GltfVertex, joints)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, vs, at(offsetof(GltfVertex, weights)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(gm.data->indices.size() * sizeof(uint16_t)),
                     gm.data->indices.data(), GL_STATIC_DRAW);
        gm.indexCount = static_cast<GLsizei>(gm.data->indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const GLsizei stride = sizeof(Instance);
        for (int i = 0; i < 4; ++i) {
            auto loc = static_cast<GLuint>(5 + i);
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(static_cast<size_t>(i) * 4 * sizeof(float)));
            glVertexAttribDivisor(loc, 1);
        }
        glBindVertexArray(0);
        index = static_cast<int>(models_.size());
        models_.push_back(std::move(gm));
    } catch (const ContentError& e) {
        std::fprintf(stderr, "model %s drawn from its parts: %s\n", asset.name.c_str(), e.what());
    }
    byAsset_.emplace(&asset, index);
    return index;
}

void SkinnedRenderer::Clear() {
    for (auto& q : queues_) q.clear();
    joints_.clear();
    uploaded_ = false;
}

bool SkinnedRenderer::Add(const ModelRenderer& renderer, const Material& mat, const Mat4& place) {
    const ModelAsset* asset = renderer.model;
    if (!asset || asset->gltf.empty()) return false;
    const int index = Resolve(*asset);
    if (index < 0) return false;
    const GpuModel& gm = models_[static_cast<size_t>(index)];
    const GltfModel& model = *gm.data;

    // The pose: the clip of the animator's state at its time, else idle, else rest.
    int clip = -1;
    float t = 0;
    if (model.skinned()) {
        const Animator* a = renderer.gameObject().GetComponentInParent<Animator>();
        if (a && a->isActiveAndEnabled() && a->controller) {
            clip = model.FindClip(a->CurrentStateName(0));
            const AnimationClip* ac = a->CurrentClip(0);
            t = ClipTime(a->GetNormalizedTime(0), ac && ac->loop);
        } else {
            float nt = 0;
            clip = model.FindClip(renderer.CurrentState(nt));
            t = ClipTime(nt, true);
        }
        if (clip < 0) clip = gm.idleClip;
        model.Sample(clip, t, pose_, scratch_);
    } else {
        pose_.assign(1, Mat4::Identity());
    }

    const size_t first = joints_.size() / 12;
    for (const Mat4& j : pose_) {
        const Mat4 m = place * j;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) joints_.push_back(m.At(row, col));
    }

    Queued q;
    q.model = index;
    q.inst.base[0] = static_cast<float>(first);
    q.inst.base[1] = static_cast<float>(asset->surface.kind);
    q.inst.base[2] = asset->surface.scale;
    q.inst.base[3] = 0;
    q.inst.color[0] = mat.color.r;
    q.inst.color[1] = mat.color.g;
    q.inst.color[2] = mat.color.b;
    q.inst.color[3] = mat.color.a;
    q.inst.rim[0] = mat.flatRimColor.r;
    q.inst.rim[1] = mat.flatRimColor.g;
    q.inst.rim[2] = mat.flatRimColor.b;
    q.inst.rim[3] = mat.flatRimSize;
    q.inst.outline[0] = mat.outlineColor.r;
    q.inst.outline[1] = mat.outlineColor.g;
    q.inst.outline[2] = mat.outlineColor.b;
    q.inst.outline[3] = mat.OutlineExtrusion();
    if (mat.blend == BlendMode::Additive) {
        queues_[kAdditive].push_back(q);
    } else if (mat.blend == BlendMode::Transparent || mat.color.a < 0.999f) {
        queues_[kBlended].push_back(q);
    } else {
        queues_[kOpaque].push_back(q);
        if (mat.outlineWidth > 0) queues_[kOutline].push_back(q);
    }
    return true;
}

void SkinnedRenderer::Upload() {
    if (uploaded_) return;
    uploaded_ = true;
    const int matrices = static_cast<int>(joints_.size() / 12);
    const int rows = std::max(1, (matrices + kPerRow - 1) / kPerRow);
    // Whole rows: pad the last one so the upload covers the rectangle it names.
    joints_.resize(static_cast<size_t>(rows) * kPerRow * 12, 0.0f);
    glBindTexture(GL_TEXTURE_2D, jointTexture_);
    if (rows > textureRows_) {
        textureRows_ = std::max(rows, textureRows_ * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kTextureWidth, textureRows_, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTextureWidth, rows, GL_RGBA, GL_FLOAT, joints_.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SkinnedRenderer::DrawQueue(std::vector<Queued>& queue, const Mat4& viewProj,
                                const Light& light, float outlinePass, FrameStats& stats) {
    if (queue.empty()) return;
    Upload();
    // By model, then in the order queued (the joint base grows with it); std::sort needs no
    // buffer of its own, so a frame draws without the heap once the vectors have room.
    std::sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
        return a.model != b.model ? a.model < b.model : a.inst.base[0] < b.inst.base[0];
    });
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1f(shader_.Uniform("uOutlinePass"), outlinePass);
    SetVec3(shader_.Uniform("uEye"), light.eye);
    SetVec3(shader_.Uniform("uSunDir"), light.sunDirection);
    SetRgb(shader_.Uniform("uSunColor"), light.sunColor);
    SetRgb(shader_.Uniform("uAmbient"), light.ambient);
    SetRgb(shader_.Uniform("uGround"), light.ground);
    SetRgb(shader_.Uniform("uFogColor"), light.fog);
    glUniform1f(shader_.Uniform("uFogStart"), light.fogStart);
    glUniform1f(shader_.Uniform("uFogEnd"), light.fogEnd);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, jointTexture_);
    glUniform1i(shader_.Uniform("uJoints"), 0);
    for (size_t start = 0; start < queue.size();) {
        const int model = queue[start].model;
        batch_.clear();
        size_t end = start;
        while (end < queue.size() && queue[end].model == model) batch_.push_back(queue[end++].inst);
        const GpuModel& gm = models_[static_cast<size_t>(model)];
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Instance)),
                     batch_.data(), GL_STREAM_DRAW);
        glBindVertexArray(gm.vao);
        glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch_.size()));
        stats.AddDraw(static_cast<int64_t>(gm.data->triangleCount()) *
                      static_cast<int64_t>(batch_.size()));
        stats.modelInstances += static_cast<int>(batch_.size());
        start = end;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SkinnedRenderer::DrawOpaque(const Mat4& viewProj, const Light& light, FrameStats& stats) {
    DrawQueue(queues_[kOpaque], viewProj, light, 0.0f, stats);
    if (queues_[kOutline].empty()) return;
    glCullFace(GL_FRONT);
    DrawQueue(queues_[kOutline], viewProj, light, 1.0f, stats);
    glCullFace(GL_BACK);
}

void SkinnedRenderer::DrawBlended(const Mat4& viewProj, const Light& light, FrameStats& stats) {
    DrawQueue(queues_[kBlended], viewProj, light, 0.0f, stats);
}

void SkinnedRenderer::DrawAdditive(const Mat4& viewProj, const Light& light, FrameStats& stats) {
    DrawQueue(queues_[kAdditive], viewProj, light, 0.0f, stats);
}

}  // namespace render
