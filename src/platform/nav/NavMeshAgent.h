#pragma once
// A navigation agent: walks its node over the navigation mesh to a destination, around
// walls and enabled obstacles, keeping clear of other agents (one DetourCrowd crowd per
// world). Agents move their nodes once per fixed step, after the components' FixedUpdate
// (NavigationSystem::FixedStep), by the fixed step.
//
// Enabled flag: an enabled agent on an active object is in the crowd; disabling it (or
// deactivating / destroying its object) takes it out and forgets its destination; enabling
// it again puts it back on the mesh at the point nearest to where its node is then (within
// 2 units across, its height up and down). An agent that cannot be placed (no mesh there,
// crowd full) stays enabled but off the mesh and is tried again every fixed step.
// Code may move the node of an enabled agent directly: on the next navigation update the
// agent follows along the mesh surface from where it was, so it stops at walls and blocked
// obstacles and never leaves the mesh, and the node is put where the agent ended up.
// Disable the agent first (or use Warp) to teleport.
//
// isStopped: the agent keeps its destination and path but stands still; clearing it walks
// on. Arrival: when the remaining distance along the path is at most stoppingDistance (or
// 0.05 units when that is smaller), the agent stops; hasPath() is then false and
// destination() keeps the point. speed, acceleration, radius and height may change at any
// time; they apply at the next update.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace platform {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second, turning the node towards its motion
    float acceleration = 8.0f;    // units per second squared
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;
    bool updateRotation = true;  // turn the node to face the direction of motion

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("speed", &NavMeshAgent::speed)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("radius", &NavMeshAgent::radius)
            .Field("height", &NavMeshAgent::height)
            .Field("isStopped", &NavMeshAgent::isStopped)
            .Field("updateRotation", &NavMeshAgent::updateRotation);
    }

    /// Plans a path to the mesh point nearest to target (within 2 units across and 4 up or
    /// down). False, and the old destination kept, when the agent is disabled or off the
    /// mesh or nothing of the mesh is near target. A destination that cannot be reached
    /// gives a path to the reachable point nearest to it.
    bool SetDestination(Vec3 target);
    /// The point last accepted by SetDestination (on the mesh); the node's position when none.
    Vec3 destination() const;
    /// Current velocity in units per second; zero when off the mesh.
    Vec3 velocity() const;
    /// Length of the path still to walk (corners of the path ahead, then straight to the
    /// destination); 0 without a destination.
    float remainingDistance() const;
    /// True while walking (or planning) towards a destination not yet reached.
    bool hasPath() const;
    /// Forgets the destination and stands still.
    void ResetPath();
    /// Places the agent at the mesh point nearest to p at once (keeping its destination)
    /// and moves the node there; false when disabled or nothing of the mesh is near p.
    bool Warp(Vec3 p);
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
    int slot_ = -1;        // index in the system's agent table while enabled
    int crowdIndex_ = -1;  // index in the crowd while on the mesh
    Vec3 destination_{};
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool appliedStop_ = false;
    Vec3 lastPosition_{};  // where the navigation update last put the node
};

}  // namespace platform
