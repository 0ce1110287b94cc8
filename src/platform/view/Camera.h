#pragma once
// A perspective camera on a scene object: its node gives the eye position and rotation
// (it looks along the node's forward, +z). The renderer draws with ViewMatrix() and
// ProjectionMatrix(); game code projects points with the World/Screen/Viewport helpers.
//
// Screen points are pixels of the whole screen (Screen::width() x Screen::height()),
// origin bottom-left; viewport points are the same divided by the screen size (0..1).
// The z of a projected point is its depth in world units along the camera's forward:
// negative for points behind the camera, whose x and y are then mirrored through the
// centre as perspective division makes them (callers test z before using them).
#include <cstdint>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/view/Ray.h"

namespace platform {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;           // vertical, degrees, (0, 180)
    float nearClipPlane = 0.3f;          // world units, > 0
    float farClipPlane = 1000.0f;        // world units, > nearClipPlane
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn and picked by the pointer
    ColorRGBA backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int depth = 0;  // draw order among cameras, lower first

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("depth", &Camera::depth);
    }

    /// First enabled camera (in enabling order) whose active object is tagged
    /// "MainCamera"; nullptr when there is none. Valid within the current call only.
    static Camera* main();
    /// The main camera, else the first enabled camera of any tag; nullptr when none.
    static Camera* current();
    /// Enabled cameras in enabling order (the renderer sorts by depth).
    static const std::vector<Camera*>& allCameras();

    /// Screen width over height.
    static float aspect();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Camera::aspect()); }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// x, y in pixels; z = distance along forward from the eye (nearClipPlane gives a point
    /// on the near plane).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    /// Ray from the near plane through the screen point, direction unit length.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
