#pragma once
// Shader bodies of the skinned-model pass (no version line: GlShader adds it), in the subset
// GLSL 3.30 core and GLSL ES 3.00 share. Each vertex blends up to four joint matrices read
// from a float texture (three texels per matrix: its rows, an affine 3x4); rigid models use
// one joint. The lighting, the surfaces and the hit flash match the primitive models'
// (SceneShaders.h, SurfaceShaders.h).
namespace render::shaders {

inline constexpr const char* kSkinnedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in vec4 iBase;  // x: first joint, y: surface kind, z: its scale
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iRim;
layout(location = 8) in vec4 iOutline;
uniform mat4 uViewProj;
uniform highp sampler2D uJoints;
uniform float uOutlinePass;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vRim;
out vec4 vOutline;
flat out vec2 vSurface;
const int kPerRow = 341;  // matrices per texture row (1023 texels)
mat4 Joint(int i) {
    ivec2 at = ivec2((i % kPerRow) * 3, i / kPerRow);
    vec4 r0 = texelFetch(uJoints, at, 0);
    vec4 r1 = texelFetch(uJoints, at + ivec2(1, 0), 0);
    vec4 r2 = texelFetch(uJoints, at + ivec2(2, 0), 0);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0),
                vec4(r0.z, r1.z, r2.z, 0.0), vec4(r0.w, r1.w, r2.w, 1.0));
}
void main() {
    int base = int(iBase.x + 0.5);
    mat4 skin = Joint(base + int(aJoints.x + 0.5)) * aWeights.x;
    if (aWeights.y > 0.0) skin += Joint(base + int(aJoints.y + 0.5)) * aWeights.y;
    if (aWeights.z > 0.0) skin += Joint(base + int(aJoints.z + 0.5)) * aWeights.z;
    if (aWeights.w > 0.0) skin += Joint(base + int(aJoints.w + 0.5)) * aWeights.w;
    vec3 n = normalize(mat3(skin) * aNormal);
    vec4 world = skin * vec4(aPos, 1.0);
    world.xyz += n * (iOutline.w * uOutlinePass);
    vWorld = world.xyz;
    vNormal = n;
    vColor = aColor * iColor;
    vRim = iRim;
    vOutline = iOutline;
    vSurface = iBase.yz;
    gl_Position = uViewProj * world;
}
)";

// Follows kSurfaceFunctions (SurfaceShaders.h) in the fragment shader's source.
inline constexpr const char* kSkinnedFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vRim;
in vec4 vOutline;
flat in vec2 vSurface;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uOutlinePass;
out vec4 fragColor;
void main() {
    if (uOutlinePass > 0.5) {
        fragColor = vec4(vOutline.rgb, 1.0);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    float diffuse = max(dot(n, uSunDir), 0.0);
    vec3 hemi = mix(uGround, uAmbient, n.y * 0.5 + 0.5);
    vec3 albedo = vColor.rgb * Surface(vSurface.x, vSurface.y, vWorld, n);
    vec3 lit = albedo * (hemi + uSunColor * diffuse);
    float edge = 1.0 - max(dot(n, v), 0.0);
    vec3 color = FlashRim(lit, vRim, edge);
    float d = length(uEye - vWorld);
    float fog = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog);
    fragColor = vec4(color, vColor.a);
}
)";

}  // namespace render::shaders
