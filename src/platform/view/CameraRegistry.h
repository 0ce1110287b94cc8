#pragma once
// The enabled cameras of a world, in the order they were enabled. Cameras add themselves
// in OnEnable and remove themselves in OnDisable, so the list never holds a disabled or
// destroyed camera; it dies with its world.
#include <vector>

#include "platform/core/WorldSystem.h"

namespace platform {

class Camera;

class CameraRegistry : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Cameras;
    explicit CameraRegistry(World&) {}
    void Add(Camera* c);
    void Remove(Camera* c);
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    std::vector<Camera*> cameras_;
};

}  // namespace platform
