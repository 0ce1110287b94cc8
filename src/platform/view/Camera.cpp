/*
 * Converts points between world, viewport and screen from the node's pose, the vertical field of
 * view and the current Screen size, and looks cameras up in the current world's CameraRegistry.
 * Enabling and disabling a camera keeps that list up to date, and main() and current() search it
 * in order on each call. Screen rays are built on ScreenToWorldPoint, so picking follows the same
 * projection as the point helpers.
 */
#include "platform/view/Camera.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/view/CameraRegistry.h"
#include "platform/view/Screen.h"

namespace platform {

RR_REGISTER_COMPONENT(Camera);

namespace {
const std::vector<Camera*>& Registered() {
    // Static, so the returned reference stays valid when there is no world or no registry.
    static const std::vector<Camera*> kNone;
    if (!World::HasCurrent()) return kNone;
    auto* reg = World::Current().FindSystem<CameraRegistry>();
    return reg ? reg->cameras() : kNone;
}
}  // namespace

void Camera::OnEnable() { World::Current().System<CameraRegistry>().Add(this); }

void Camera::OnDisable() {
    if (auto* reg = World::Current().FindSystem<CameraRegistry>()) reg->Remove(this);
}

Camera* Camera::main() {
    for (Camera* c : Registered())
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() {
    if (Camera* m = main()) return m;
    for (Camera* c : Registered())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Registered(); }

float Camera::aspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Mat4 Camera::ViewMatrix() const {
    return Mat4::View(transform().position(), transform().rotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    // Project in view space directly: the depth we report is view z, and x, y need only
    // the focal scale, so the clip-space detour buys nothing.
    Vec3 v = ViewMatrix().MultiplyPoint3x4(world);
    // At 60 degrees f is about 1.732, so a point 5.77 above the axis at depth 10 gets ndcY 1, the
    // top edge.
    float f = 1.0f / std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float z = v.z;
    float d = std::fabs(z) < 1e-20f ? (z < 0 ? -1e-20f : 1e-20f) : z;
    float ndcX = v.x * f / aspect() / d;
    float ndcY = v.y * f / d;
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    return {vp.x * static_cast<float>(Screen::width()), vp.y * static_cast<float>(Screen::height()),
            vp.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float ndcX = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    // Undoes the projection at depth screen.z, measured along forward and not along the slanted
    // ray. On 1280x720 at 60 degrees, pixel (1280, 360) at depth 10 gives local (10.26, 0, 10).
    Vec3 local{ndcX * t * aspect() * screen.z, ndcY * t * screen.z, screen.z};
    return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Needs nearClipPlane above 0: at 0 the near point is the eye itself and leaves no direction
    // to normalize.
    Vec3 dir = (nearPoint - transform().position()).Normalized();
    return {nearPoint, dir};
}

Ray Camera::ViewportPointToRay(Vec2 vp) const {
    return ScreenPointToRay(
        {vp.x * static_cast<float>(Screen::width()), vp.y * static_cast<float>(Screen::height())});
}

}  // namespace platform
