#pragma once
// The transform of a GameObject: local position, rotation and scale relative to the parent
// node. Conventions: y up, +z forward, +x right; Euler angles in degrees applied z, x, y.
// World values are computed from the parent chain on every read (hierarchies here are a few
// levels deep). A Node is owned by its GameObject and lives exactly as long.
//
// Stamps. Every change of a node's local placement or parent gives it a new stamp from one
// counter that only grows; placementStamp() is the newest stamp on the way to the root, so
// while it reads the same the node's world placement is the same, to the bit. Whoever keeps a
// world-space value (a collider's world shape) keeps the stamp beside it and recomputes only
// when the stamp moved, with the same arithmetic as a fresh read.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

class GameObject;

enum class Space { World, Self };

class Node {
public:
    GameObject& gameObject() const { return *owner_; }
    const std::string& name() const;

    // World placement.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    /// Product of the local scales up the chain (no shear).
    Vec3 lossyScale() const;

    // Local placement.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        Touch();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) {
        localRotation_ = Quat::Euler(e);
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }

    /// The stamp of this node's own last change of local placement or parent.
    uint64_t localStamp() const { return stamp_; }
    /// The newest localStamp() from this node up to its root (see Stamps above).
    uint64_t PlacementStamp() const;

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }

    /// Turns so that forward points at target (up kept towards world up). No-op when the
    /// target is at the node's own position.
    void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());
    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDeg, Space space = Space::Self);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    // Hierarchy.
    Node* parent() const { return parent_; }
    /// Re-parents (nullptr makes a root). worldPositionStays keeps the world placement;
    /// otherwise the local values are kept and the world placement changes. Refuses (no-op)
    /// to parent a node under itself or one of its descendants.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int i) const;  // nullptr when out of range
    const std::vector<Node*>& children() const { return children_; }
    /// Makes room for `more` children beyond those it has, so parenting that many later
    /// (short-lived screen texts, say) does not touch the heap.
    void ReserveChildren(size_t more) { children_.reserve(children_.size() + more); }
    /// Child by name; a path "a/b" walks down. Direct children only per segment; nullptr
    /// when missing. Inactive children are found too.
    Node* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Node* root();
    bool IsChildOf(const Node* n) const;  // true for n itself too
    void DetachChildren();

private:
    friend class GameObject;
    friend class World;
    friend class ObjectBuilder;
    explicit Node(GameObject* owner) : owner_(owner) {}
    void RemoveChild(Node* c);
    void Touch() { stamp_ = ++stampCounter_; }

    static inline uint64_t stampCounter_ = 0;
    GameObject* owner_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t stamp_ = ++stampCounter_;
};

}  // namespace platform
