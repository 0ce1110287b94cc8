#pragma once
// Shader bodies of the mark pass (see platform/gfx/MarkLayer.h): rings, arrows and glows
// flat on the ground, bars facing the camera. Same subset of GLSL as SceneShaders.h.
namespace render::shaders {

// Instance: centre + size, colour, (shape, width, angle in radians, fill).
inline constexpr const char* kMarkVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iCentre;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vLocal;
out vec4 vColor;
out vec4 vParams;
void main() {
    vLocal = aPos.xy;
    vColor = iColor;
    vParams = iParams;
    float s = iCentre.w;
    vec3 world;
    if (iParams.x > 4.5 && iParams.x < 5.5) {
        world = iCentre.xyz + uCamRight * (aPos.x * s) + uCamUp * (aPos.y * s * iParams.y);
    } else {
        vec2 q = aPos.xy * s;
        if (iParams.x > 3.5 && iParams.x < 4.5) q.y *= iParams.y;
        float c = cos(iParams.z);
        float n = sin(iParams.z);
        // A positive angle turns the mark's +z towards +x.
        vec2 r = vec2(q.x * c + q.y * n, -q.x * n + q.y * c);
        world = iCentre.xyz + vec3(r.x, 0.0, r.y);
    }
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kMarkFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vParams;
uniform float uTime;
out vec4 fragColor;
float Band(float d, float lo, float hi, float aa) {
    return smoothstep(lo - aa, lo, d) * (1.0 - smoothstep(hi, hi + aa, d));
}
void main() {
    int shape = int(vParams.x + 0.5);
    float w = vParams.y;
    vec2 p = vLocal;
    float aa = 0.05;
    float line = 0.0;  // the mark's own colour
    float halo = 0.0;  // a dark edge around it, so it reads on any floor
    if (shape <= 1) {
        float r = length(p);
        line = Band(r, 1.0 - w, 0.94, aa);
        halo = Band(r, 1.0 - w - 0.1, 1.0, aa);
        if (shape == 1) {
            float dash = fract(atan(p.y, p.x) / 6.2831853 * 10.0);
            float keep = smoothstep(0.0, 0.06, dash) * (1.0 - smoothstep(0.56, 0.62, dash));
            line *= keep;
            halo *= keep;
        }
    } else if (shape == 2) {
        float d = abs(p.x) + abs(p.y);
        float corner = smoothstep(0.08, 0.16, min(abs(p.x), abs(p.y)));
        line = Band(d, 1.0 - w, 0.94, aa) * corner;
        halo = Band(d, 1.0 - w - 0.1, 1.0, aa) * smoothstep(0.02, 0.1, min(abs(p.x), abs(p.y)));
    } else if (shape == 3) {
        float head = max(-p.y, abs(p.x) - (1.0 - p.y) * 0.8);
        float shaft = max(max(p.y - 0.05, -0.95 - p.y), abs(p.x) - 0.3);
        float d = min(head, shaft);
        line = 1.0 - smoothstep(-0.08, -0.02, d);
        halo = 1.0 - smoothstep(0.0, 0.06, d);
    } else if (shape == 4) {
        float e = max(abs(p.x), abs(p.y));
        line = (1.0 - smoothstep(0.3, 1.0, e)) * (0.6 + 0.4 * sin(uTime * 4.0));
    } else if (shape == 6) {
        fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.35, 1.0, length(p))));
        return;
    } else {
        float fillX = -0.92 + 1.84 * clamp(vParams.w, 0.0, 1.0);
        float inside = step(abs(p.x), 0.92) * step(abs(p.y), 0.6);
        line = inside * step(p.x, fillX);
        halo = 1.0;
    }
    // A ring whose fill is below 1 pulses (a hint rather than a marker).
    if (shape <= 2 && vParams.w < 0.999) {
        float pulse = 0.55 + 0.45 * sin(uTime * 5.0);
        line *= pulse * max(vParams.w, 0.1) * 2.0;
        halo *= pulse * max(vParams.w, 0.1) * 2.0;
    }
    line = clamp(line, 0.0, 1.0);
    halo = clamp(halo, 0.0, 1.0);
    float alpha = max(line, halo * 0.6);
    vec3 rgb = mix(vec3(0.04, 0.04, 0.06), vColor.rgb, line / max(alpha, 0.001));
    if (alpha < 0.01) discard;
    fragColor = vec4(rgb, alpha * vColor.a);
}
)";

}  // namespace render::shaders
