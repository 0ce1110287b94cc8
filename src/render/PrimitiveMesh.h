#pragma once
// Unit-sized triangle meshes of the model primitives, built on the CPU. Sizes follow
// ModelAsset: box, sphere, cylinder and cone fill [-0.5, 0.5] on every axis (cone tip at
// +y); plane is the x-z square at y = 0 facing +y. The capsule is a sphere of diameter 1
// whose upper half carries cap = +1 and lower half cap = -1: the vertex shader moves them
// apart along y, so one mesh serves every height-to-width ratio.
//
// Winding: for every triangle cross(b - a, c - a) points out of the surface. In the
// game's left-handed world that is clockwise on screen, so the renderer culls with
// glFrontFace(GL_CW).
#include <cstdint>
#include <vector>

#include "platform/gfx/ModelAsset.h"

namespace render {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float cap;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    size_t triangleCount() const { return indices.size() / 3; }

    static PrimitiveMesh Build(platform::PrimitiveKind kind);
    /// The quad [-1, 1]^2 in x, y (billboards, shadows, full-screen passes).
    static PrimitiveMesh Quad();
};

}  // namespace render
