#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gfx/BlobShadow.h"
#include "platform/gfx/GfxSystem.h"
#include "platform/gfx/MarkLayer.h"
#include "platform/gfx/ModelPose.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/gfx/ParticleEmitter.h"
#include "platform/gfx/Sky.h"
#include "platform/view/Camera.h"
#include "platform/view/CameraRegistry.h"
#include "render/MarkShaders.h"
#include "render/PrimitiveMesh.h"
#include "render/SceneShaders.h"
#include "render/SurfaceShaders.h"

namespace render {

using namespace platform;

namespace {

// A layer outside 0..31 has no bit in the mask and shifting by it would be undefined, so such an
// object is drawn by each camera. Layer 5 tests bit 0x20.
bool Visible(const Camera& cam, const GameObject& go) {
    int layer = go.layer();
    if (layer < 0 || layer > 31) return true;
    return (cam.cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

void SetVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
// Alpha is dropped because the shaders take these colours as vec3.
void SetRgb(GLint loc, ColorRGBA c) { glUniform3f(loc, c.r, c.g, c.b); }

// Size of the unit mesh and the capsule stretch that give a part its extents.
Vec3 MeshScale(const ModelPart& p, float& stretch) {
    stretch = 0;
    switch (p.kind) {
        case PrimitiveKind::Capsule: {
            // size.x is the diameter and size.y the full height. The stretch is in units of the
            // diameter, because the vertex shader applies it before the model matrix scales by d.
            // With diameter 0.5 and height 2 it is (2 - 0.5) / 1 = 1.5, so each half moves 0.75
            // and the total is 0.5 + 1.5 = 2. A zero diameter gives no stretch instead of a
            // division by zero.
            float d = p.size.x;
            stretch = d > 0 ? (p.size.y - d) / (2.0f * d) : 0;
            return {p.size.x, d, p.size.z};
        }
        // The y scale stays 1 whatever size.y holds: a zero there would make the model matrix
        // singular, and the vertex shader inverts it to transform normals.
        case PrimitiveKind::Plane: return {p.size.x, 1, p.size.z};
        default: return p.size;
    }
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    auto drop = [](Mesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        GLuint bufs[3] = {m.vbo, m.ibo, m.instances};
        glDeleteBuffers(3, bufs);
    };
    for (Mesh& m : meshes_) drop(m);
    drop(quad_);
    drop(shadowQuad_);
    drop(particleQuad_);
    drop(markQuad_);
}

void SceneRenderer::BuildMesh(Mesh& mesh, const PrimitiveMesh& src, int instanceVec4s) {
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glGenBuffers(1, &mesh.instances);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(src.vertices.size() * sizeof(MeshVertex)),
                 src.vertices.data(), GL_STATIC_DRAW);
    const GLsizei vs = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(src.indices.size() * sizeof(uint16_t)), src.indices.data(),
                 GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(src.indices.size());
    mesh.triangles = static_cast<int64_t>(src.triangleCount());

    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const int vec4s = instanceVec4s;
    const GLsizei stride = static_cast<GLsizei>(vec4s * 4 * sizeof(float));
    for (int i = 0; i < vec4s; ++i) {
        GLuint loc = static_cast<GLuint>(3 + i);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(
            loc, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(static_cast<uintptr_t>(i * 4 * sizeof(float))));
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
}

bool SceneRenderer::Init(std::string& error) {
    static_assert(sizeof(PartInstance) == 32 * sizeof(float));
    const std::string modelFragment =
        std::string(shaders::kSurfaceFunctions) + shaders::kModelFragment;
    if (!model_.Build(shaders::kModelVertex, modelFragment.c_str(), error)) return false;
    if (!sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!shadow_.Build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
    if (!particle_.Build(shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
    if (!mark_.Build(shaders::kMarkVertex, shaders::kMarkFragment, error)) return false;
    if (!skinned_.Init(error)) return false;
    for (int k = 0; k < kPrimitiveKindCount; ++k)
        BuildMesh(meshes_[static_cast<size_t>(k)],
                  PrimitiveMesh::Build(static_cast<PrimitiveKind>(k)), 8);
    PrimitiveMesh q = PrimitiveMesh::Quad();
    BuildMesh(quad_, q, 2);
    BuildMesh(shadowQuad_, q, 2);
    BuildMesh(particleQuad_, q, 2);
    BuildMesh(markQuad_, q, 3);
    return true;
}

namespace {

// Whether the segment from a to b passes through the unit box [-0.5, 0.5]^3 of model
// matrix m (the primitive meshes are unit sized about their centre).
bool SegmentHitsPart(const Mat4& m, Vec3 a, Vec3 b) {
    // Cheap first: the segment against the part's bounding sphere.
    const Vec3 c{m.m[12], m.m[13], m.m[14]};
    const float r2 = 0.25f * (m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2] +
                              m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6] +
                              m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10]);
    const Vec3 ab = b - a;
    const float l2 = ab.SqrMagnitude();
    const float t = l2 > 0 ? std::clamp(Vec3::Dot(c - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    if ((a + ab * t - c).SqrMagnitude() > r2) return false;
    const Mat4 inv = m.Inverted();
    const Vec3 la = inv.MultiplyPoint3x4(a), lb = inv.MultiplyPoint3x4(b);
    const float from[3] = {la.x, la.y, la.z}, to[3] = {lb.x, lb.y, lb.z};
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        const float d = to[k] - from[k];
        if (std::fabs(d) < 1e-6f) {
            if (from[k] < -0.5f || from[k] > 0.5f) return false;
            continue;
        }
        float u = (-0.5f - from[k]) / d, v = (0.5f - from[k]) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

void SceneRenderer::Collect(World& world, const Camera& cam) {
    opaque_.Clear();
    outline_.Clear();
    transparent_.Clear();
    additive_.Clear();
    shadowData_.clear();
    particleData_[0].clear();
    particleData_[1].clear();
    skinned_.Clear();
    GfxSystem* gfx = world.FindSystem<GfxSystem>();
    if (!gfx) return;
    // The see-through point of a mark layer (the hero): what stands between it and the eye
    // is drawn faded. The segment stops short of the point, so the hero itself stays solid.
    bool seeThrough = false;
    Vec3 eye = cam.transform().position(), focus;
    for (const MarkLayer* l : gfx->markLayers())
        if (l->hasSeeThrough()) {
            focus = l->seeThrough();
            seeThrough = true;
            break;
        }
    if (seeThrough) {
        const Vec3 back = eye - focus;
        const float len = back.Magnitude();
        if (len > kSeeThroughGap)
            focus = focus + back * (kSeeThroughGap / len);
        else
            seeThrough = false;
    }

    for (ModelRenderer* r : gfx->renderers()) {
        if (!r->model || !Visible(cam, r->gameObject())) continue;
        const Material& mat = r->activeMaterial();
        const Node& n = r->transform();
        const Mat4 place = Mat4::TRS(n.position(), n.rotation(), n.lossyScale());
        if (skinned_.Add(*r, mat, place)) continue;
        ModelPose::PartPlacements(*r->model, r->CurrentPose(), placements_);
        const bool outlined = mat.outlineWidth > 0 && mat.blend == BlendMode::Opaque;
        for (size_t i = 0; i < r->model->parts.size(); ++i) {
            const ModelPart& part = r->model->parts[i];
            float stretch = 0;
            Vec3 scale = MeshScale(part, stretch);
            Mat4 m = place * placements_[i] * Mat4::Scale(scale);
            PartInstance inst;
            std::memcpy(inst.model, m.m, sizeof inst.model);
            inst.color[0] = part.color.r * mat.color.r;
            inst.color[1] = part.color.g * mat.color.g;
            inst.color[2] = part.color.b * mat.color.b;
            inst.color[3] = part.color.a * mat.color.a;
            inst.rim[0] = mat.flatRimColor.r;
            inst.rim[1] = mat.flatRimColor.g;
            inst.rim[2] = mat.flatRimColor.b;
            inst.rim[3] = mat.flatRimSize;
            inst.outline[0] = mat.outlineColor.r;
            inst.outline[1] = mat.outlineColor.g;
            inst.outline[2] = mat.outlineColor.b;
            inst.outline[3] = mat.OutlineExtrusion();
            inst.extra[0] = stretch;
            inst.extra[1] = static_cast<float>(part.surface.kind);
            inst.extra[2] = part.surface.scale;
            inst.extra[3] = 0;
            auto k = static_cast<size_t>(part.kind);
            if (seeThrough && mat.blend == BlendMode::Opaque && inst.color[3] >= 0.999f &&
                SegmentHitsPart(m, eye, focus))
                inst.color[3] = kSeeThroughAlpha;
            if (mat.blend == BlendMode::Additive) {
                additive_.byKind[k].push_back(inst);
            } else if (mat.blend == BlendMode::Transparent || inst.color[3] < 0.999f) {
                // A fading opaque material (grass blades) blends while it is see-through.
                transparent_.byKind[k].push_back(inst);
            } else {
                opaque_.byKind[k].push_back(inst);
                if (outlined && part.kind != PrimitiveKind::Plane)
                    outline_.byKind[k].push_back(inst);
            }
        }
    }

    for (BlobShadow* s : gfx->shadows()) {
        if (!Visible(cam, s->gameObject())) continue;
        const Node& n = s->transform();
        Vec3 p = n.position();
        Vec3 sc = n.lossyScale();
        float radius = s->radius * std::max(std::fabs(sc.x), std::fabs(sc.z));
        shadowData_.insert(shadowData_.end(),
                           {p.x, p.y + s->lift, p.z, radius, Clamp01(s->opacity), 0, 0, 0});
    }

    for (ParticleEmitter* e : gfx->emitters()) {
        if (!Visible(cam, e->gameObject()) || e->particles().empty()) continue;
        auto& out = particleData_[e->blend == BlendMode::Additive ? 1 : 0];
        for (const Particle& p : e->particles()) {
            ColorRGBA c = e->ColorOf(p);
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, e->SizeOf(p), c.r, c.g,
                                   c.b, c.a});
        }
    }
}

// Orders instances within each primitive kind, not across kinds, since each kind is a separate
// draw call. Small depth and index pairs are sorted first, then the 128-byte instances are copied
// once into their final order.
void SceneRenderer::SortBackToFront(Batch& batch, const Vec3& eye) {
    for (auto& v : batch.byKind) {
        if (v.size() < 2) continue;
        sortScratch_.clear();
        for (uint32_t i = 0; i < v.size(); ++i) {
            // Elements 12 to 14 are the translation column, which is the part's origin in the
            // world. Squared distance gives the same order as distance without the root.
            Vec3 c{v[i].model[12], v[i].model[13], v[i].model[14]};
            sortScratch_.push_back({(c - eye).SqrMagnitude(), i});
        }
        // A stable sort keeps equally distant parts in collection order, so they do not swap
        // places between frames.
        std::stable_sort(sortScratch_.begin(), sortScratch_.end(),
                         [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
        instanceScratch_.clear();
        for (const Sorted& s : sortScratch_) instanceScratch_.push_back(v[s.index]);
        // Swapping hands the old storage to the scratch vector for reuse by the next kind.
        v.swap(instanceScratch_);
    }
}

// Expects model_ to be the program in use, since glUniform1f writes to the current one, and
// culling to be enabled, since it is switched back on after planes. Blend mode and cull side are
// the caller's choice.
void SceneRenderer::DrawBatch(Batch& batch, float outlinePass, FrameStats& stats) {
    glUniform1f(model_.Uniform("uOutlinePass"), outlinePass);
    for (int k = 0; k < kPrimitiveKindCount; ++k) {
        auto& v = batch.byKind[static_cast<size_t>(k)];
        if (v.empty()) continue;
        Mesh& mesh = meshes_[static_cast<size_t>(k)];
        const bool plane = static_cast<PrimitiveKind>(k) == PrimitiveKind::Plane;
        if (plane) glDisable(GL_CULL_FACE);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        // Replaces the buffer's whole contents, so one buffer can serve the opaque, outline and
        // blended batches in turn.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(PartInstance)),
                     v.data(), GL_STREAM_DRAW);
        glBindVertexArray(mesh.vao);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(v.size()));
        // A 12-triangle mesh with 50 instances adds 600 triangles for one draw call.
        stats.AddDraw(mesh.triangles * static_cast<int64_t>(v.size()));
        stats.modelInstances += static_cast<int>(v.size());
        if (plane) glEnable(GL_CULL_FACE);
    }
}

void SceneRenderer::Draw(World& world, int width, int height, FrameStats& stats) {
    // The world given, not whichever world is current: a tool may hold several.
    cameras_.clear();
    if (auto* reg = world.FindSystem<CameraRegistry>())
        for (Camera* c : reg->cameras())
            if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Cameras of equal depth keep the order the registry lists them in.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, width, height);
    // With no enabled camera the frame is still cleared, so old buffer contents do not show.
    if (cameras_.empty()) {
        glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    bool first = true;
    for (const Camera* cam : cameras_) {
        if (first) {
            ColorRGBA bg = cam->backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            first = false;
        } else {
            // Later cameras clear depth alone: the colour drawn so far stays, and their parts are
            // not hidden by geometry of an earlier camera.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        DrawCamera(world, *cam, width, height, stats);
    }
    // Depth writes must be back on before the next glClear, which honours the depth mask.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawCamera(World& world, const Camera& cam, int width, int height,
                               FrameStats& stats) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    const Mat4 viewProj = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
    const Vec3 eye = cam.transform().position();
    GfxSystem* gfx = world.FindSystem<GfxSystem>();
    Sky* sky = gfx && !gfx->skies().empty() ? gfx->skies().front() : nullptr;
    const SkyLighting light = sky ? sky->Evaluate() : Sky::Evaluate(0.5f);
    Collect(world, cam);

    // 1. sky
    if (sky) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        sky_.Use();
        Mat4 inv = viewProj.Inverted();
        glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
        SetRgb(sky_.Uniform("uZenith"), light.zenith);
        SetRgb(sky_.Uniform("uHorizon"), light.horizon);
        SetRgb(sky_.Uniform("uGround"), light.ground);
        SetVec3(sky_.Uniform("uSunDir"), light.sunDirection);
        SetRgb(sky_.Uniform("uSunColor"), light.sunColor);
        glBindVertexArray(quad_.vao);
        glDrawElementsInstanced(GL_TRIANGLES, quad_.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
        stats.AddDraw(quad_.triangles);
    }

    // 2. opaque parts
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    model_.Use();
    glUniformMatrix4fv(model_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    SetVec3(model_.Uniform("uEye"), eye);
    SetVec3(model_.Uniform("uSunDir"), light.sunDirection);
    SetRgb(model_.Uniform("uSunColor"), light.sunColor);
    SetRgb(model_.Uniform("uAmbient"), light.ambient);
    glUniform1f(model_.Uniform("uRimLight"), kRimLight);
    SetRgb(model_.Uniform("uGround"), light.ground * 0.8f);
    ColorRGBA fog = sky ? light.horizon : cam.backgroundColor;
    SetRgb(model_.Uniform("uFogColor"), fog);
    float fogEnd = std::min(cam.farClipPlane, 160.0f);
    glUniform1f(model_.Uniform("uFogStart"), fogEnd * 0.45f);
    glUniform1f(model_.Uniform("uFogEnd"), fogEnd);
    DrawBatch(opaque_, 0.0f, stats);

    // 3. outlines: the pushed-out back faces show as a rim around the silhouette
    glCullFace(GL_FRONT);
    DrawBatch(outline_, 1.0f, stats);
    glCullFace(GL_BACK);
    SkinnedRenderer::Light modelLight{
        eye, light.sunDirection, light.sunColor, light.ambient, light.ground * 0.8f,
        fog, fogEnd * 0.45f,     fogEnd};
    skinned_.DrawOpaque(viewProj, modelLight, stats);

    // 4. blob shadows
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!shadowData_.empty()) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        shadow_.Use();
        glUniformMatrix4fv(shadow_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        glBindBuffer(GL_ARRAY_BUFFER, shadowQuad_.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowData_.size() * sizeof(float)),
                     shadowData_.data(), GL_STREAM_DRAW);
        glBindVertexArray(shadowQuad_.vao);
        auto count = static_cast<GLsizei>(shadowData_.size() / 8);
        glDrawElementsInstanced(GL_TRIANGLES, shadowQuad_.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                count);
        stats.AddDraw(shadowQuad_.triangles * count);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
    }
    DrawMarks(world, cam, viewProj, stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    // 5. translucent and additive parts
    model_.Use();
    SortBackToFront(transparent_, eye);
    DrawBatch(transparent_, 0.0f, stats);
    skinned_.DrawBlended(viewProj, modelLight, stats);
    model_.Use();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawBatch(additive_, 0.0f, stats);
    skinned_.DrawAdditive(viewProj, modelLight, stats);

    // 6. particles
    if (!particleData_[0].empty() || !particleData_[1].empty()) {
        glDisable(GL_CULL_FACE);
        particle_.Use();
        glUniformMatrix4fv(particle_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        SetVec3(particle_.Uniform("uCamRight"), cam.transform().right());
        SetVec3(particle_.Uniform("uCamUp"), cam.transform().up());
        glBindVertexArray(particleQuad_.vao);
        for (int pass = 0; pass < 2; ++pass) {
            auto& data = particleData_[pass];
            if (data.empty()) continue;
            if (pass == 0)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_ONE, GL_ONE);
            glUniform1f(particle_.Uniform("uAdditive"), static_cast<float>(pass));
            glBindBuffer(GL_ARRAY_BUFFER, particleQuad_.instances);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                         data.data(), GL_STREAM_DRAW);
            auto count = static_cast<GLsizei>(data.size() / 8);
            glDrawElementsInstanced(GL_TRIANGLES, particleQuad_.indexCount, GL_UNSIGNED_SHORT,
                                    nullptr, count);
            stats.AddDraw(particleQuad_.triangles * count);
            stats.particles += count;
        }
        glEnable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace render
