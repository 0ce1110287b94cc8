/*
 * Forwards an agent's calls to its world's NavigationSystem, which is looked up on enable and does
 * the actual path and crowd work. Before that, or without a world, system_ is null and queries
 * give neutral answers such as zero velocity. OnDisable leaves system_ set, so SetDestination and
 * Warp also test slot_.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(NavMeshAgent);

void NavMeshAgent::OnEnable() {
    if (World* w = gameObject().world()) {
        system_ = &w->System<NavigationSystem>();
        system_->Register(*this);
    }
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    return system_ && slot_ >= 0 && system_->SetDestination(*this, target);
}

Vec3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : transform().position();
}

Vec3 NavMeshAgent::velocity() const { return system_ ? system_->Velocity(*this) : Vec3{}; }

float NavMeshAgent::remainingDistance() const {
    return system_ ? system_->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const { return system_ && system_->HasPath(*this); }

void NavMeshAgent::ResetPath() {
    if (system_) system_->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vec3 p) { return system_ && slot_ >= 0 && system_->Warp(*this, p); }

// An enabled agent that found no place on the mesh has a slot but no crowd index.
bool NavMeshAgent::isOnNavMesh() const { return slot_ >= 0 && crowdIndex_ >= 0; }

}  // namespace platform
