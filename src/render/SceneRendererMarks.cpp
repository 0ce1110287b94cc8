// The mark pass of the scene renderer: every enabled MarkLayer's marks, drawn after the blob
// shadows. Ground marks are depth tested against the scene (a unit stands over its ring)
// without writing depth; bars are drawn over everything.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gfx/GfxSystem.h"
#include "platform/gfx/MarkLayer.h"
#include "platform/math/Mathf.h"
#include "platform/view/Camera.h"
#include "render/SceneRenderer.h"

namespace render {

using namespace platform;

void SceneRenderer::DrawMarks(World& world, const Camera& cam, const Mat4& viewProj,
                              FrameStats& stats) {
    GfxSystem* gfx = world.FindSystem<GfxSystem>();
    if (!gfx || gfx->markLayers().empty()) return;
    for (int pass = 0; pass < 2; ++pass) {
        const bool bars = pass == 1;
        markData_.clear();
        for (const MarkLayer* layer : gfx->markLayers()) {
            const int l = layer->gameObject().layer();
            if (l >= 0 && l <= 31 && (cam.cullingMask & (1u << static_cast<unsigned>(l))) == 0)
                continue;
            for (const Mark& m : layer->marks()) {
                if ((m.shape == MarkShape::Bar) != bars) continue;
                markData_.insert(markData_.end(), {m.position.x, m.position.y, m.position.z, m.size,
                                                   m.color.r, m.color.g, m.color.b, m.color.a,
                                                   static_cast<float>(static_cast<int>(m.shape)),
                                                   m.width, m.angle * kDeg2Rad, m.fill});
            }
        }
        if (markData_.empty()) continue;
        if (bars) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-2.0f, -2.0f);
        }
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        mark_.Use();
        glUniformMatrix4fv(mark_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        const Vec3 r = cam.transform().right(), u = cam.transform().up();
        glUniform3f(mark_.Uniform("uCamRight"), r.x, r.y, r.z);
        glUniform3f(mark_.Uniform("uCamUp"), u.x, u.y, u.z);
        glUniform1f(mark_.Uniform("uTime"),
                    static_cast<float>(std::fmod(Time::unscaledTime(), 1000.0)));
        glBindBuffer(GL_ARRAY_BUFFER, markQuad_.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(markData_.size() * sizeof(float)),
                     markData_.data(), GL_STREAM_DRAW);
        glBindVertexArray(markQuad_.vao);
        const auto count = static_cast<GLsizei>(markData_.size() / kMarkFloats);
        glDrawElementsInstanced(GL_TRIANGLES, markQuad_.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                count);
        stats.AddDraw(markQuad_.triangles * count);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
}

}  // namespace render
