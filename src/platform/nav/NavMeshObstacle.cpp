#include "platform/nav/NavMeshObstacle.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(NavMeshObstacle);

// Known to the system from creation on, enabled or not, so that a mesh built while it is
// switched off still has its footprint ready for when it closes.
void NavMeshObstacle::Awake() {
    if (World* w = gameObject().world()) {
        system_ = &w->System<NavigationSystem>();
        system_->Register(*this);
    }
}

void NavMeshObstacle::OnEnable() {
    if (!system_) Awake();
    if (system_) system_->ObstacleSwitched(*this);
}

void NavMeshObstacle::OnDisable() {
    if (system_) system_->ObstacleSwitched(*this);
}

void NavMeshObstacle::OnDestroy() {
    if (system_) system_->Unregister(*this);
}

}  // namespace platform
