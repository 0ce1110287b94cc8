#pragma once
// Draws the 3D part of a world through its cameras: sky, models, blob shadows, outlines,
// translucent and additive models, particles. Instanced: every pass issues at most one
// draw per primitive kind, so the number of draw calls does not grow with the number of
// units. Needs a current GL 3.3 core / GLES 3.0 context from Init to destruction.
//
// Per camera (in ascending Camera::depth): clear (colour = the camera's background, or
// the sky when the world has one), then
//   1. sky (full-screen, no depth)
//   2. opaque model parts, then glTF models (SkinnedRenderer)
//   3. outlines (back faces pushed out along the normal by the material's width)
//   4. blob shadows (blended, no depth writes), then the mark layers' marks (rings,
//      arrows, glows; bars over everything, see SceneRendererMarks.cpp)
//   5. translucent parts, far to near; additive parts
//   6. particles, translucent then additive
// Objects whose layer is not in the camera's cullingMask are skipped in every pass.
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/ModelAsset.h"
#include "platform/math/Mat4.h"
#include "render/FrameStats.h"
#include "render/GlShader.h"
#include "render/SkinnedRenderer.h"

namespace platform {
class World;
class Camera;
}  // namespace platform

namespace render {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();

    /// Builds shaders and meshes; false with a message when the driver refuses.
    bool Init(std::string& error);
    /// Draws every enabled camera of the world into the current framebuffer of
    /// width x height pixels. Counts into stats.
    void Draw(platform::World& world, int width, int height, FrameStats& stats);

    /// Per-instance data of a model part (the layout of the instance buffers).
    struct PartInstance {
        float model[16];
        float color[4];
        float rim[4];      // rgb, size
        float outline[4];  // rgb, extrusion in world units
        float extra[4];    // x: capsule stretch, y: surface kind, z: its stone size
    };

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
        GLsizei indexCount = 0;
        int64_t triangles = 0;
    };
    struct Sorted {
        float depth;
        uint32_t index;
    };
    struct Batch {
        std::array<std::vector<PartInstance>, platform::kPrimitiveKindCount> byKind;
        void Clear() {
            for (auto& v : byKind) v.clear();
        }
    };

    /// instanceVec4s: per-instance attributes (vec4s from location 3 on).
    void BuildMesh(Mesh& mesh, const struct PrimitiveMesh& source, int instanceVec4s);
    void Collect(platform::World& world, const platform::Camera& cam);
    void DrawCamera(platform::World& world, const platform::Camera& cam, int width, int height,
                    FrameStats& stats);
    void DrawBatch(Batch& batch, float outlinePass, FrameStats& stats);
    void SortBackToFront(Batch& batch, const platform::Vec3& eye);
    void DrawMarks(platform::World& world, const platform::Camera& cam,
                   const platform::Mat4& viewProj, FrameStats& stats);
    static constexpr size_t kMarkFloats = 12;        // centre + size, colour, params
    static constexpr float kRimLight = 0.45f;        // strength of the silhouettes' sky light
    static constexpr float kSeeThroughAlpha = 0.3f;  // what hides the hero, drawn this opaque
    static constexpr float kSeeThroughGap = 1.2f;    // world units short of the hero

    GlShader model_, sky_, shadow_, particle_, mark_;
    SkinnedRenderer skinned_;  // models that name a glTF file
    std::array<Mesh, platform::kPrimitiveKindCount> meshes_{};
    Mesh quad_, shadowQuad_, particleQuad_, markQuad_;

    Batch opaque_, outline_, transparent_, additive_;
    std::vector<float> shadowData_;       // centre xyz, radius, opacity, 0, 0, 0 per shadow
    std::vector<float> markData_;         // kMarkFloats per mark
    std::vector<float> particleData_[2];  // [0] blended, [1] additive: pos, size, rgba
    std::vector<platform::Mat4> placements_;
    std::vector<Sorted> sortScratch_;
    std::vector<PartInstance> instanceScratch_;
    std::vector<const platform::Camera*> cameras_;
};

}  // namespace render
