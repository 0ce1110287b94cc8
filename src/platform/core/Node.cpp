#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Check.h"
#include "platform/core/GameObject.h"

namespace platform {

const std::string& Node::name() const { return owner_->name(); }

Vec3 Node::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quat Node::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Node::SetRotation(Quat q) {
    q = q.Normalized();
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q;
    Touch();
}

Vec3 Node::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

uint64_t Node::PlacementStamp() const {
    uint64_t newest = stamp_;
    for (const Node* n = parent_; n; n = n->parent_) newest = std::max(newest, n->stamp_);
    return newest;
}

Vec3 Node::TransformPoint(Vec3 local) const {
    Vec3 p = localRotation_ * Vec3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: the ancestors' transforms first, then this node's offset,
// rotation and scale. An axis scaled to 0 has no inverse and yields 0.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    auto safeDiv = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Node::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // Compares a squared length, so targets nearer than about 1e-6 units give no usable direction.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Node::Translate(Vec3 delta, Space space) {
    if (space == Space::Self) delta = rotation() * delta;
    SetPosition(position() + delta);
}

void Node::Rotate(Vec3 eulerDeg, Space space) {
    Quat r = Quat::Euler(eulerDeg);
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * r).Normalized();
        Touch();
    } else
        SetRotation(r * rotation());
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && !RR_CHECK(!newParent->IsChildOf(this),
                               "Node::SetParent: a node cannot move under itself or its own child"))
        return;
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        auto safeDiv = [](float a, float s) { return s != 0 ? a / s : a; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    Touch();
    owner_->RefreshActive();
}

Node* Node::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// An empty path returns this node, and "a/" gives the same result as "a". Among children of the
// same name the first in sibling order wins.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        const Node* next = nullptr;
        for (Node* c : cur->children_)
            if (c->name() == seg) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Node::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, when the list is one shorter: among three siblings, index 5 becomes
    // 2, the last place.
    i = std::clamp(i, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + i, this);
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool Node::IsChildOf(const Node* n) const {
    for (const Node* c = this; c; c = c->parent_)
        if (c == n) return true;
    return false;
}

void Node::DetachChildren() {
    // SetParent removes the child from children_, so the walk needs a copy.
    auto copy = children_;
    for (Node* c : copy) c->SetParent(nullptr, true);
}

void Node::RemoveChild(Node* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

}  // namespace platform
