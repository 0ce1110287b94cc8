#pragma once
// GLSL functions the two model passes share (SceneShaders.h for the primitive parts,
// SkinnedShaders.h for the glTF models): the stone, tile and grass patterns rooms are
// drawn with, and the hit flash. No version line and no main: the passes put this text in
// front of their fragment bodies. The subset GLSL 3.30 core and GLSL ES 3.00 share.
//
// Surfaces are worked out in world space, so a floor or a wall stretched to any size keeps
// stones of one size, and neighbouring pieces line up. The kinds (SurfaceKind in
// platform/gfx/ModelAsset.h, same numbers):
//   0 plain        the colour as it is
//   1 tiles        square tiles of `scale` world units with grout between them
//   2 flagstones   long stones in staggered rows, some split in two
//   3 grass        patches of lighter and darker grass, no edges
//   4 masonry      walls: staggered courses of blocks on the sides (half as tall as long),
//                  tiles on the tops
// Every stone gets its own tone from a hash of its cell; a slow noise over the floor adds
// wear. The lines fade out where a stone is only a few pixels across, so distant floors
// do not shimmer.
namespace render::shaders {

inline constexpr const char* kSurfaceFunctions = R"(
precision highp int;  // the hashes need 32 bits (GLES fragment shaders default to mediump)
uint SurfaceHash(ivec2 c) {
    uvec2 q = uvec2(c + ivec2(32768));
    uint h = (q.x * 1597334677u) ^ (q.y * 3812015801u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}
vec4 SurfaceHash4(ivec2 c) {
    uint h = SurfaceHash(c);
    return vec4(float(h & 255u), float((h >> 8) & 255u), float((h >> 16) & 255u),
                float((h >> 24) & 255u)) / 255.0;
}
float SurfaceNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = p - i;
    f = f * f * (3.0 - 2.0 * f);
    ivec2 c = ivec2(i);
    float a = SurfaceHash4(c).x;
    float b = SurfaceHash4(c + ivec2(1, 0)).x;
    float d = SurfaceHash4(c + ivec2(0, 1)).x;
    float e = SurfaceHash4(c + ivec2(1, 1)).x;
    return mix(mix(a, b, f.x), mix(d, e, f.x), f.y);
}
// 1 inside a stone, 0 on the grout lines (line: half their width, in stone units).
float SurfaceInside(vec2 f, vec2 line, vec2 fw) {
    vec2 d = min(f, 1.0 - f);
    vec2 s = smoothstep(line - fw, line + fw, d);
    return s.x * s.y;
}
// Colour factor of a surface at a world point with normal n.
vec3 Surface(float kind, float scale, vec3 world, vec3 n) {
    if (kind < 0.5) return vec3(1.0);
    float s = max(scale, 0.05);
    if (kind < 3.5 && kind > 2.5) {
        vec2 g = world.xz / s;
        float big = SurfaceNoise(g * 0.23);
        float small = SurfaceNoise(g * 1.9 + vec2(17.0, 5.0));
        float tone = 0.84 + 0.22 * big + 0.08 * small;
        // Sunlit patches lean yellow, shaded ones blue-green.
        return vec3(tone * (0.96 + 0.1 * big), tone, tone * (0.92 + 0.06 * small));
    }
    bool side = kind > 3.5 && abs(n.y) < 0.7;
    vec2 p;
    vec2 wear;
    if (side) {
        // Along the face: x on faces that look along z, z on faces that look along x.
        float along = world.x * abs(n.z) + world.z * abs(n.x);
        p = vec2(along / s, world.y * 2.0 / s);
        wear = vec2(along, world.y) * 0.35;
    } else {
        p = world.xz / s;
        wear = world.xz * 0.12;
    }
    bool rows = side || (kind > 1.5 && kind < 2.5);
    if (kind > 1.5 && kind < 2.5) p.x /= 1.6;
    float row = floor(p.y);
    if (rows) p.x += 0.5 * mod(row, 2.0) + 0.17 * mod(row, 3.0);
    vec2 cell = floor(p);
    vec2 f = p - cell;
    vec4 h = SurfaceHash4(ivec2(cell));
    // A flagstone split across the middle: each half its own stone.
    if (kind > 1.5 && kind < 2.5 && h.w > 0.55) {
        float second = step(0.5, f.x);
        f.x = fract(f.x * 2.0);
        h = SurfaceHash4(ivec2(cell) * 2 + ivec2(int(second), 7));
        p.x *= 2.0;
    }
    vec2 fw = fwidth(p);
    float line = side ? 0.05 : 0.035;
    float inside = SurfaceInside(f, vec2(line * (side ? 0.5 : 1.0), line), fw);
    float fade = clamp(1.6 - max(fw.x, fw.y) * 7.0, 0.0, 1.0);
    float tone = 0.9 + 0.16 * h.x;
    vec3 c = vec3(tone * (1.0 + 0.05 * (h.y - 0.5)), tone, tone * (1.0 - 0.05 * (h.y - 0.5)));
    if (h.z > 0.94) c *= vec3(0.9, 0.96, 0.86);  // a stone gone green with moss
    // Stones are a little lighter in the middle, worn down where feet go.
    float dome = 1.0 - 0.5 * dot(f - 0.5, f - 0.5);
    c *= mix(1.0, dome * 1.04, fade);
    c *= 0.92 + 0.14 * SurfaceNoise(wear);
    return c * mix(1.0, 0.52, (1.0 - inside) * fade);
}
// The flash of a hit: the material's rim colour above 1 (a flash) lightens the body a
// little and runs a bright band along the silhouette, so the shape and its parts' colours
// stay readable. Below 1 the rim colour is an ordinary flat rim of the given size.
vec3 FlashRim(vec3 lit, vec4 rimColor, float edge) {
    float size = rimColor.a;
    if (size <= 0.001) return lit;
    float bright = max(rimColor.r, max(rimColor.g, rimColor.b));
    if (bright > 1.0) {
        vec3 flash = rimColor.rgb / bright;
        float band = smoothstep(0.55, 0.95, edge);
        return mix(mix(lit, flash, 0.28), flash, band * 0.75);
    }
    float rim = smoothstep(1.0 - size, 1.0 - size + 0.25, edge);
    return mix(lit, rimColor.rgb, rim);
}
)";

}  // namespace render::shaders
