#pragma once
// A box that blocks navigation agents while it is active and enabled (a closed door leaf, a
// wall piece); disabled, agents walk through its footprint. `size` and `center` are in the
// node's local space (scaled and turned with the node, about y only).
//
// How it works: the navigation mesh is built with each obstacle's footprint, widened by
// the agent radius, cut out as polygons of their own; enabling and disabling only flips
// those polygons between walkable and blocked, which is immediate and cheap. Agents whose
// path crosses a footprint that becomes blocked plan again at once; an agent standing in
// it is moved to the nearest walkable spot. Moving, resizing or creating an enabled
// obstacle after the build rebuilds the mesh on the next frame (costly: obstacles are meant
// to stand still while enabled; a disabled one may move freely).
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace platform {

class NavigationSystem;

class NavMeshObstacle : public Component {
public:
    Vec3 size{1, 1, 1};
    Vec3 center{};

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("size", &NavMeshObstacle::size).Field("center", &NavMeshObstacle::center);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
    int slot_ = -1;
};

}  // namespace platform
