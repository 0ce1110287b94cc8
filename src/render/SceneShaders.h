#pragma once
// Shader bodies of the scene passes (no version line: GlShader adds it). They keep to the
// subset GLSL 3.30 core and GLSL ES 3.00 share: explicit attribute locations, in/out, no
// implicit int-float conversions.
namespace render::shaders {

// Lighting shared by models: hemisphere ambient, one sun, and distance fog to the horizon.
inline constexpr const char* kModelVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iRim;
layout(location = 9) in vec4 iOutline;
layout(location = 10) in vec4 iExtra;
uniform mat4 uViewProj;
uniform float uOutlinePass;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vRim;
out vec4 vOutline;
flat out vec2 vSurface;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    // Capsule halves move apart along the part's own y (iExtra.x, unit-diameter space).
    vec3 p = aPos + vec3(0.0, aCap * iExtra.x, 0.0);
    vec3 n = normalize(transpose(inverse(mat3(m))) * aNormal);
    vec4 world = m * vec4(p, 1.0);
    world.xyz += n * (iOutline.w * uOutlinePass);
    vWorld = world.xyz;
    vNormal = n;
    vColor = iColor;
    vRim = iRim;
    vOutline = iOutline;
    vSurface = iExtra.yz;
    gl_Position = uViewProj * world;
}
)";

// Follows kSurfaceFunctions (SurfaceShaders.h) in the fragment shader's source.
inline constexpr const char* kModelFragment = R"(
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
uniform float uRimLight;
out vec4 fragColor;
void main() {
    if (uOutlinePass > 0.5) {
        fragColor = vec4(vOutline.rgb, 1.0);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (dot(n, v) < 0.0) n = -n;  // planes and blades are seen from both sides
    float diffuse = max(dot(n, uSunDir), 0.0);
    vec3 hemi = mix(uGround, uAmbient, n.y * 0.5 + 0.5);
    vec3 albedo = vColor.rgb * Surface(vSurface.x, vSurface.y, vWorld, n);
    vec3 lit = albedo * (hemi + uSunColor * diffuse);
    float edge = 1.0 - max(dot(n, v), 0.0);
    // Rim light: sky light along every silhouette, so figures stand off the floor.
    lit += (uAmbient + uSunColor * 0.5) * (edge * edge * edge) * uRimLight;
    // Flat rim, or the hit flash when the rim colour is over-bright.
    vec3 color = FlashRim(lit, vRim, edge);
    float d = length(uEye - vWorld);
    float fog = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog);
    fragColor = vec4(color, vColor.a);
}
)";

// Uses the quad's corners directly as clip coordinates. Unprojecting each corner at the far and
// near depth and subtracting gives the view ray without needing the eye position; the division by
// w must come before the subtraction.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec4 far = uInvViewProj * vec4(aPos.xy, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(aPos.xy, -1.0, 1.0);
    vDir = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(aPos.xy, 0.999, 1.0);
}
)";

// Both branches yield the horizon colour at d.y = 0, so there is no seam. Below it the ground
// colour is reached quickly, at d.y = -1/6. The high power draws the small sun disc and the low
// one a wide glow.
inline constexpr const char* kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    vec3 sky = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(d.y, 0.0, 1.0), 0.6))
                          : mix(uHorizon, uGround, clamp(-d.y * 6.0, 0.0, 1.0));
    float s = max(dot(d, uSunDir), 0.0);
    sky += uSunColor * (pow(s, 800.0) * 4.0 + pow(s, 12.0) * 0.25);
    fragColor = vec4(sky, 1.0);
}
)";

// Soft dark discs on the ground: instance = centre (xyz) + radius, opacity.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iCentre;
layout(location = 4) in vec4 iParams;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vOpacity;
void main() {
    vLocal = aPos.xy;
    vOpacity = iParams.x;
    vec3 world = iCentre.xyz + vec3(aPos.x * iCentre.w, 0.0, aPos.y * iCentre.w);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Full opacity up to 0.35 of the radius, half at 0.675 and none from 1 on, so the quad's corners
// stay invisible.
inline constexpr const char* kShadowFragment = R"(
in vec2 vLocal;
in float vOpacity;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vOpacity * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Camera-facing particles: instance = position + size, colour.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iPosSize;
layout(location = 4) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aPos.xy;
    vColor = iColor;
    float h = iPosSize.w * 0.5;
    vec3 world = iPosSize.xyz + (uCamRight * aPos.x + uCamUp * aPos.y) * h;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// In additive mode the colour is scaled by alpha here, because the ONE, ONE blend ignores it;
// otherwise alpha is left to the blend stage. Fully faded pixels, including the corners, are
// discarded.
inline constexpr const char* kParticleFragment = R"(
in vec2 vLocal;
in vec4 vColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vColor.a * (1.0 - smoothstep(0.4, 1.0, r));
    if (a <= 0.0) discard;
    fragColor = uAdditive > 0.5 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

}  // namespace render::shaders
