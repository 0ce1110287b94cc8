/*
 * Turns an animation state name into part matrices in stages. Classify picks a gait from the name,
 * Evaluate gives that gait's joint angles and offsets at a normalized time, and RoleMatrices
 * chains them through the model's pivots for PartPlacements to apply to each part. Nothing is
 * remembered between calls, so equal inputs give equal poses and there is no blending from one
 * gait to the next.
 */
#include "platform/gfx/ModelPose.h"

#include <cctype>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace platform {

namespace {

constexpr float kTau = 2.0f * kPi;

// Case-insensitive, so "ultimateHold" and "UltimateHold" both hold; part is lower case.
bool Has(std::string_view s, std::string_view part) {
    if (part.size() > s.size()) return false;
    for (size_t i = 0; i + part.size() <= s.size(); ++i) {
        size_t k = 0;
        // The cast matters: tolower is undefined for negative char values, which non-ASCII bytes
        // can be.
        while (k < part.size() && std::tolower(static_cast<unsigned char>(s[i + k])) == part[k])
            ++k;
        if (k == part.size()) return true;
    }
    return false;
}

// Rounds down rather than towards zero, so negative time loops as well: -0.25 becomes 0.75.
float Fract(float t) {
    float f = t - std::floor(t);
    return f < 0 ? 0 : f;
}

float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// 0 before a, rising to 1 at b (smoothly).
float Ramp(float t, float a, float b) { return Smooth((t - a) / (b - a)); }

RolePose& R(Pose& p, PartRole r) { return p.roles[static_cast<size_t>(r)]; }

// Three-phase swing: rest -> wind-up (at `up`) -> strike (at `hit`) -> rest at 1.
float Swing(float t, float up, float hit, float restValue, float upValue, float hitValue) {
    // The phases meet at the same values, so the motion has no jumps. With up 0.35, hit 0.55 and
    // values -160 and -45, t = 0.45 is halfway through the strike and gives -102.5. Keep hit below
    // 1, because the last phase divides by 1 - hit.
    if (t < up) return Lerp(restValue, upValue, Smooth(t / up));
    if (t < hit) return Lerp(upValue, hitValue, Smooth((t - up) / (hit - up)));
    return Lerp(hitValue, restValue, Smooth((t - hit) / (1.0f - hit)));
}

// f runs from 0, standing, to 1, lying. Death and GetUp share this pose in opposite directions, so
// GetUp begins exactly where Death ends.
void Fallen(Pose& p, float f) {
    p.root.euler.x = -90.0f * f;  // onto the back
    p.root.offset.y = 0.12f * f;  // the back rests on the ground, not inside it
    R(p, PartRole::ArmR).euler.z = 50.0f * f;
    R(p, PartRole::ArmL).euler.z = -50.0f * f;
    R(p, PartRole::Head).euler.x = -10.0f * f;
}

}  // namespace

// The first match wins, so the order carries meaning. "hold" precedes "ultimate", which makes
// "ultimateHold" a Hold; the numbered attacks precede plain "attack", which would match them too;
// "ultimate" precedes "skill", so "ultimateSkill" is a Cast. An empty or unknown name is Idle.
Gait ModelPose::Classify(std::string_view s) {
    if (Has(s, "getup")) return Gait::GetUp;
    if (Has(s, "death") || Has(s, "die")) return Gait::Death;
    if (Has(s, "hit")) return Gait::Hit;
    if (Has(s, "dash")) return Gait::Dash;
    if (Has(s, "hold")) return Gait::Hold;
    if (Has(s, "attack3")) return Gait::Attack3;
    if (Has(s, "attack2")) return Gait::Attack2;
    if (Has(s, "attack")) return Gait::Attack;
    if (Has(s, "ultimate")) return Gait::Cast;
    if (Has(s, "skill") || Has(s, "guard")) return Gait::Guard;
    if (Has(s, "cast")) return Gait::Cast;
    if (Has(s, "passive")) return Gait::Passive;
    if (Has(s, "item")) return Gait::Item;
    if (Has(s, "run") || Has(s, "walk") || Has(s, "move")) return Gait::Run;
    return Gait::Idle;
}

Pose ModelPose::Evaluate(Gait gait, float normalizedTime) {
    Pose p;
    // Two clocks: loop wraps for cyclic motion, while once stops at 1, so a gait driven by it
    // holds its final pose when time runs on.
    const float loop = Fract(normalizedTime);
    const float once = Clamp01(normalizedTime);
    const float ph = kTau * loop;
    RolePose& body = R(p, PartRole::Body);
    RolePose& head = R(p, PartRole::Head);
    RolePose& armL = R(p, PartRole::ArmL);
    RolePose& armR = R(p, PartRole::ArmR);
    RolePose& legL = R(p, PartRole::LegL);
    RolePose& legR = R(p, PartRole::LegR);
    RolePose& weapon = R(p, PartRole::Weapon);

    switch (gait) {
        case Gait::Idle:
            body.offset.y = 0.015f * std::sin(ph);
            head.euler.x = 2.0f * std::sin(ph);
            armR.euler.z = 4.0f + 2.0f * std::sin(ph);
            armL.euler.z = -(4.0f + 2.0f * std::sin(ph));
            break;
        case Gait::Run: {
            // One loop is a left and a right step.
            float s = std::sin(ph);
            // Each arm swings against the leg on its own side, as in a natural stride.
            legL.euler.x = -35.0f * s;
            legR.euler.x = 35.0f * s;
            armL.euler.x = 30.0f * s;
            armR.euler.x = -30.0f * s;
            body.euler.x = 8.0f;
            // Bobs twice per loop, once a step: highest as the legs pass each other, zero at full
            // stride.
            p.root.offset.y = 0.04f * std::fabs(std::cos(ph));
            break;
        }
        case Gait::Dash:
            body.euler.x = 25.0f;
            armL.euler.x = 45.0f;
            armR.euler.x = 45.0f;
            legL.euler.x = -30.0f;
            legR.euler.x = 25.0f;
            p.root.offset.y = 0.03f + 0.02f * std::sin(kTau * once);
            break;
        case Gait::Attack:  // overhead chop
            armR.euler.x = Swing(once, 0.35f, 0.55f, 0.0f, -160.0f, -45.0f);
            // The product of a rising and a falling ramp raises the arm by 0.3, holds it until 0.7
            // and returns it to rest at 1.
            armL.euler.x = -20.0f * Ramp(once, 0.0f, 0.3f) * (1.0f - Ramp(once, 0.7f, 1.0f));
            body.euler.x = Swing(once, 0.35f, 0.55f, 0.0f, -6.0f, 15.0f);
            break;
        case Gait::Attack2:  // sweep from the right to the left
            armR.euler.x = -85.0f * Ramp(once, 0.0f, 0.25f) * (1.0f - Ramp(once, 0.75f, 1.0f));
            body.euler.y = Swing(once, 0.3f, 0.55f, 0.0f, 45.0f, -55.0f);
            // Shares its phase times with the body twist above, so arm and torso strike together.
            armR.euler.z = Swing(once, 0.3f, 0.55f, 0.0f, 35.0f, -15.0f);
            break;
        case Gait::Attack3: {  // leap and slam with both arms
            float both = Swing(once, 0.35f, 0.6f, 0.0f, -170.0f, -55.0f);
            armR.euler.x = both;
            armL.euler.x = both;
            body.euler.x = Swing(once, 0.35f, 0.6f, 0.0f, -10.0f, 22.0f);
            // The hop lasts from 0.2 to 0.6 and peaks at 0.4, so the landing coincides with the
            // end of the strike.
            p.root.offset.y = 0.3f * std::sin(kPi * Clamp01((once - 0.2f) / 0.4f));
            break;
        }
        case Gait::Guard: {  // shield forward, crouched
            // There is no ramp out: the guard stays up until another gait is chosen. Only the
            // small bob on the root keeps looping.
            float in = Ramp(once, 0.0f, 0.15f);
            armL.euler.x = -75.0f * in;
            armL.euler.z = 15.0f * in;
            armR.euler.x = -35.0f * in;
            body.euler.x = 8.0f * in;
            legL.euler.x = -15.0f * in;
            legR.euler.x = 15.0f * in;
            p.root.offset.y = -0.05f * in + 0.005f * std::sin(ph);
            break;
        }
        case Gait::Cast: {  // arms raised, pulsing
            float up = Ramp(once, 0.0f, 0.3f) * (1.0f - Ramp(once, 0.85f, 1.0f));
            // The pulse is scaled by the raise, so it fades in and out with the arms and leaves
            // none of its motion at either end.
            float pulse = 6.0f * std::sin(kTau * 3.0f * once) * up;
            armR.euler.x = -155.0f * up + pulse;
            armL.euler.x = -155.0f * up - pulse;
            armR.euler.z = 20.0f * up;
            armL.euler.z = -20.0f * up;
            body.euler.x = -8.0f * up;
            head.euler.x = -12.0f * up;
            break;
        }
        case Gait::Hold: {  // charging: arms forward, trembling
            // A whole number of shakes per loop keeps the wrap seamless.
            float shake = 3.0f * std::sin(kTau * 8.0f * loop);
            armR.euler.x = -100.0f + shake;
            armL.euler.x = -100.0f - shake;
            body.euler.x = 12.0f;
            legL.euler.x = -20.0f;
            legR.euler.x = 20.0f;
            p.root.offset.y = -0.06f;
            break;
        }
        case Gait::Passive: {
            // Half a sine wave: rest at both ends, widest at 0.5.
            float out = std::sin(kPi * once);
            armR.euler.z = 60.0f * out;
            armL.euler.z = -60.0f * out;
            head.euler.x = -10.0f * out;
            break;
        }
        case Gait::Item: {  // bring something to the mouth
            float up = std::sin(kPi * once);
            armR.euler.x = -130.0f * up;
            armR.euler.z = -20.0f * up;
            head.euler.x = -15.0f * up;
            break;
        }
        case Gait::Hit: {
            // Starts at full recoil and eases back to rest, so the blow shows on the first frame.
            float k = 1.0f - Smooth(once);
            body.euler.x = -20.0f * k;
            head.euler.x = -15.0f * k;
            armL.euler.x = 25.0f * k;
            armR.euler.x = 25.0f * k;
            p.root.offset.z = -0.08f * k;
            break;
        }
        case Gait::Death: Fallen(p, Ramp(once, 0.0f, 0.7f)); break;
        case Gait::GetUp: Fallen(p, 1.0f - Ramp(once, 0.1f, 0.9f)); break;
    }
    (void)weapon;  // the weapon follows the right arm; gaits give it no motion of its own
    return p;
}

void ModelPose::RoleMatrices(const ModelAsset& model, const Pose& pose,
                             std::array<Mat4, kPartRoleCount>& out) {
    Mat4 root = Mat4::Translate(pose.root.offset) * Mat4::Rotate(Quat::Euler(pose.root.euler));
    // Read right to left: move the pivot to the origin, rotate, then move it back plus the pose
    // offset. The joint itself is therefore displaced by the offset alone, and a zero pose gives
    // the identity.
    auto local = [&](PartRole r) {
        const RolePose& rp = pose.roles[static_cast<size_t>(r)];
        Vec3 pv = model.pivots[static_cast<size_t>(r)];
        return Mat4::Translate(pv + rp.offset) * Mat4::Rotate(Quat::Euler(rp.euler)) *
               Mat4::Translate(-pv);
    };
    auto at = [&](PartRole r) -> Mat4& { return out[static_cast<size_t>(r)]; };
    // Parents come before children: the body before head, arms and other parts, and ArmR before
    // the weapon that multiplies onto it.
    at(PartRole::Body) = root * local(PartRole::Body);
    at(PartRole::LegL) = root * local(PartRole::LegL);
    at(PartRole::LegR) = root * local(PartRole::LegR);
    const Mat4 body = at(PartRole::Body);
    at(PartRole::Head) = body * local(PartRole::Head);
    at(PartRole::ArmL) = body * local(PartRole::ArmL);
    at(PartRole::ArmR) = body * local(PartRole::ArmR);
    at(PartRole::Other) = body * local(PartRole::Other);
    at(PartRole::Weapon) = at(PartRole::ArmR) * local(PartRole::Weapon);
}

void ModelPose::PartPlacements(const ModelAsset& model, const Pose& pose, std::vector<Mat4>& out) {
    std::array<Mat4, kPartRoleCount> roles;
    RoleMatrices(model, pose, roles);
    // Entry i belongs to model.parts[i]. Reusing the same vector between calls avoids a new
    // allocation once it is large enough.
    out.resize(model.parts.size());
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        // Places the part at rest in model space first, then applies its role's motion. The part's
        // size is not included, so whoever draws it has to apply that separately.
        out[i] = roles[static_cast<size_t>(part.role)] * Mat4::Translate(part.offset) *
                 Mat4::Rotate(part.rotation);
    }
}

}  // namespace platform
