#pragma once
// Navigation: one navigation mesh per world (Recast), path queries (Detour) and a crowd of
// agents (DetourCrowd).
//
// The mesh is built when a scene has loaded (SceneLoaded), from the scene JSON's
// "navigation" record and its static colliders (see NavSettings.h for the record and the
// geometry rule), or by Build() directly. A system created after its scene loaded builds
// from that scene on first use. Enabled obstacles block at once (see NavMeshObstacle.h).
//
// Frame (AfterUpdate, after the components' Update): a rebuild requested by obstacle
// changes runs (agents keep their places and goals), so an obstacle cuts in on the next
// frame, paused or not.
// Fixed step (FixedStep, after the components' FixedUpdate, where the AI sets its goals),
// in order:
//   1. agents placed nowhere yet are put on the mesh; agents whose node code has moved
//      follow it along the mesh; changed speeds, stop flags and sizes are applied;
//   2. the crowd moves by the fixed step (no fixed step runs at time scale 0);
//   3. agents put their nodes where the crowd moved them, turn them, and stop on arrival.
// Moving on the fixed step rather than every frame keeps the crowd's work, and the
// movement, the same at any frame rate.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/math/Vec3.h"
#include "platform/nav/NavSettings.h"
#include "platform/physics/Collider.h"

namespace platform {

class NavMeshAgent;
class NavMeshObstacle;
class World;

/// Everything a build needs besides the registered obstacles.
struct NavBuildInput {
    NavSettings settings;
    /// Solid world shapes besides settings.boxes (a scene build fills these from its
    /// static colliders when settings.useColliders).
    std::vector<ColliderShape> solids;
};

class NavigationSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Navigation;
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    void AfterUpdate(World& world) override;
    void FixedStep(World& world) override;
    void SceneLoaded(World& world, int sceneIndex) override;

    /// Builds the mesh from in plus every registered obstacle and re-places the agents.
    /// False when no walkable surface came out (the mesh is then empty).
    bool Build(const NavBuildInput& in);
    /// Builds from the world's static colliders and the given settings.
    bool BuildFromWorld(const NavSettings& settings);
    bool hasMesh() const;
    int polygonCount() const;
    /// The mesh point nearest to p within maxDistance (across and up/down); false if none.
    bool SamplePosition(Vec3 p, float maxDistance, Vec3& out);
    /// Whether a walkable path leads from a to b (both snapped to the mesh), honouring
    /// enabled obstacles; the path's corners go to corners when given.
    bool FindPath(Vec3 a, Vec3 b, std::vector<Vec3>* corners = nullptr);
    /// Number of mesh rebuilds so far (obstacle changes included).
    int buildCount() const;

    // Called by NavMeshAgent and NavMeshObstacle from their lifecycle hooks and methods.
    void Register(NavMeshAgent& a);
    void Unregister(NavMeshAgent& a);
    void Register(NavMeshObstacle& o);
    void Unregister(NavMeshObstacle& o);
    void ObstacleSwitched(NavMeshObstacle& o);
    bool SetDestination(NavMeshAgent& a, Vec3 target);
    bool Warp(NavMeshAgent& a, Vec3 p);
    void ResetPath(NavMeshAgent& a);
    Vec3 Velocity(const NavMeshAgent& a) const;
    /// A digest of the crowd's state (replay checkpoints): every registered agent's crowd
    /// position, velocity and target state, and which obstacles are cut into the mesh.
    uint64_t stateDigest() const;
    float RemainingDistance(const NavMeshAgent& a) const;
    bool HasPath(const NavMeshAgent& a) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
