/*
 * Build picks a generator for the kind; each one pushes vertices with their normals and then adds
 * indices to them. Box, Round and Plane pass their triangles through Tri, which settles the
 * winding one by one from an outward direction, while Sphere settles it once for its whole grid.
 * Round shapes repeat their first column of vertices at 360 degrees, so a ring has kSegments + 1
 * of them.
 */
#include "render/PrimitiveMesh.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vec3.h"

namespace render {

using platform::PrimitiveKind;
using platform::Vec3;

namespace {

constexpr int kSegments = 20;  // around
constexpr int kRings = 12;     // pole to pole (even: the capsule splits at the equator)

void Push(PrimitiveMesh& m, Vec3 p, Vec3 n, float cap = 0) {
    m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, cap});
}

// Adds a triangle, flipping it when its winding disagrees with the outward direction.
void Tri(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c, Vec3 outward) {
    auto P = [&](uint16_t i) {
        const MeshVertex& v = m.vertices[i];
        return Vec3{v.px, v.py, v.pz};
    };
    // Only the sign matters, so neither vector needs unit length. A triangle without area gives 0
    // and keeps its order.
    Vec3 n = Vec3::Cross(P(b) - P(a), P(c) - P(a));
    if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

Vec3 Normal(const PrimitiveMesh& m, uint16_t i) {
    const MeshVertex& v = m.vertices[i];
    return {v.nx, v.ny, v.nz};
}

// The corners must follow one another round the edge, in either direction, because the quad is
// split along a-c.
void Quad4(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d, Vec3 outward) {
    Tri(m, a, b, c, outward);
    Tri(m, a, c, d, outward);
}

PrimitiveMesh Box() {
    PrimitiveMesh m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Faces share no vertices, so that each corner can carry its face's flat normal: 24 vertices
    // and 36 indices. For n = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1).
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = Vec3::Cross(n, u);
        auto base = static_cast<uint16_t>(m.vertices.size());
        Vec3 c = n * 0.5f;
        Push(m, c - u * 0.5f - v * 0.5f, n);
        Push(m, c + u * 0.5f - v * 0.5f, n);
        Push(m, c + u * 0.5f + v * 0.5f, n);
        Push(m, c - u * 0.5f + v * 0.5f, n);
        Quad4(m, base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
              static_cast<uint16_t>(base + 3), n);
    }
    return m;
}

// Sphere of radius 0.5; with capsule set, the equator ring is doubled and the halves get
// cap = +1 / -1.
PrimitiveMesh Sphere(bool capsule) {
    PrimitiveMesh m;
    std::vector<float> lats;  // degrees from +90 to -90
    for (int r = 0; r <= kRings; ++r) {
        // Steps of 15 degrees: r = 0 is the pole at 90, r = 6 the equator at 0, r = 12 the pole at
        // -90.
        float lat = 90.0f - 180.0f * static_cast<float>(r) / kRings;
        lats.push_back(lat);
        if (capsule && r == kRings / 2) lats.push_back(lat);
    }
    const int ringVerts = kSegments + 1;
    for (size_t r = 0; r < lats.size(); ++r) {
        float lat = lats[r] * platform::kDeg2Rad;
        float cap = 0;
        // The capsule has 14 rows: 0 to 6 get +1 and 7 to 13 get -1. Rows 6 and 7 are the two
        // equators, and the quads between them become the straight side once they are moved apart.
        if (capsule) cap = (r <= static_cast<size_t>(kRings / 2)) ? 1.0f : -1.0f;
        for (int s = 0; s <= kSegments; ++s) {
            float lon = 2.0f * platform::kPi * static_cast<float>(s) / kSegments;
            Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            Push(m, n * 0.5f, n, cap);
        }
    }
    // Every quad of the grid has the same orientation, so the winding is decided once on
    // a regular ring; the capsule's doubled equator (flat until the shader stretches it)
    // could not tell by itself.
    auto P = [&](size_t i) {
        const MeshVertex& v = m.vertices[i];
        return Vec3{v.px, v.py, v.pz};
    };
    // Vertices 21, 22 and 43, on rows 1 and 2; row 0 is the pole, where all points coincide and
    // the cross product would vanish. The sum of two positions points away from the centre, which
    // serves as the outward direction.
    size_t a0 = 1 * ringVerts, b0 = a0 + 1, d0 = a0 + ringVerts + 1;
    bool flip = Vec3::Dot(Vec3::Cross(P(b0) - P(a0), P(d0) - P(a0)), P(a0) + P(d0)) < 0;
    auto add = [&](uint16_t a, uint16_t b, uint16_t c) {
        if (flip) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    };
    for (size_t r = 0; r + 1 < lats.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            // a and b lie on row r, c and d below them on the next. Each pole band keeps one
            // triangle per quad, so the plain sphere has 2 * 20 * 12 - 40 = 440.
            auto a = static_cast<uint16_t>(r * ringVerts + s);
            auto b = static_cast<uint16_t>(a + 1);
            auto c = static_cast<uint16_t>(a + ringVerts);
            auto d = static_cast<uint16_t>(c + 1);
            // Skip the degenerate triangles at the poles.
            if (lats[r] < 89.9f) add(a, b, d);
            if (lats[r + 1] > -89.9f) add(a, d, c);
        }
    return m;
}

// Cylinder (topRadius 0.5) or cone (topRadius 0), height 1, with flat caps.
PrimitiveMesh Round(float topRadius) {
    PrimitiveMesh m;
    const float h = 0.5f, r = 0.5f;
    // Side normals lean up by the slope for a cone.
    float slope = (r - topRadius) / (2.0f * h);
    // Vertices alternate, bottom at 2 * s and top at 2 * s + 1; the index loop below relies on
    // this.
    for (int s = 0; s <= kSegments; ++s) {
        float lon = 2.0f * platform::kPi * static_cast<float>(s) / kSegments;
        Vec3 radial{std::sin(lon), 0, std::cos(lon)};
        // For the cone slope is 0.5: at lon 0 the normal runs along (0, 0.5, 1), at right angles
        // to the side's direction (0, 1, -0.5). For the cylinder it is 0 and the normal stays
        // level.
        Vec3 n = (radial + Vec3{0, slope, 0}).Normalized();
        Push(m, radial * r + Vec3{0, -h, 0}, n);
        Push(m, radial * topRadius + Vec3{0, h, 0}, n);
    }
    for (int s = 0; s < kSegments; ++s) {
        auto a = static_cast<uint16_t>(2 * s);
        Vec3 out = Normal(m, a);
        // A cone's top vertices all sit at the tip and differ only in normal, so the quad's second
        // triangle would have no area.
        if (topRadius > 0) {
            Quad4(m, a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3),
                  static_cast<uint16_t>(a + 1), out);
        } else {
            Tri(m, a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 1), out);
        }
    }
    // The caps get their own rim vertices because the side's carry outward-leaning normals, which
    // would shade the flat ends as round.
    auto disc = [&](float y, float radius, Vec3 n) {
        auto centre = static_cast<uint16_t>(m.vertices.size());
        Push(m, {0, y, 0}, n);
        for (int s = 0; s <= kSegments; ++s) {
            float lon = 2.0f * platform::kPi * static_cast<float>(s) / kSegments;
            Push(m, Vec3{std::sin(lon), 0, std::cos(lon)} * radius + Vec3{0, y, 0}, n);
        }
        for (int s = 0; s < kSegments; ++s)
            Tri(m, centre, static_cast<uint16_t>(centre + 1 + s),
                static_cast<uint16_t>(centre + 2 + s), n);
    };
    disc(-h, r, {0, -1, 0});
    if (topRadius > 0) disc(h, topRadius, {0, 1, 0});
    return m;
}

PrimitiveMesh Plane() {
    PrimitiveMesh m;
    Vec3 n{0, 1, 0};
    Push(m, {-0.5f, 0, -0.5f}, n);
    Push(m, {0.5f, 0, -0.5f}, n);
    Push(m, {0.5f, 0, 0.5f}, n);
    Push(m, {-0.5f, 0, 0.5f}, n);
    // In this order cross((1, 0, 0), (1, 0, 1)) is (0, -1, 0), against n, so Tri swaps both
    // triangles to face up.
    Quad4(m, 0, 1, 2, 3, n);
    return m;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box: return Box();
        case PrimitiveKind::Sphere: return Sphere(false);
        case PrimitiveKind::Capsule: return Sphere(true);
        case PrimitiveKind::Cylinder: return Round(0.5f);
        case PrimitiveKind::Cone: return Round(0.0f);
        // Count is not a shape; it and any value outside the enum end up as the plane, so the
        // result is never empty.
        case PrimitiveKind::Plane:
        case PrimitiveKind::Count: break;
    }
    return Plane();
}

PrimitiveMesh PrimitiveMesh::Quad() {
    PrimitiveMesh m;
    Vec3 n{0, 0, -1};
    Push(m, {-1, -1, 0}, n);
    Push(m, {1, -1, 0}, n);
    Push(m, {1, 1, 0}, n);
    Push(m, {-1, 1, 0}, n);
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace render
