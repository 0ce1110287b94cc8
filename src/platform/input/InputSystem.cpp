#include "platform/input/InputSystem.h"

#include "platform/core/World.h"

namespace platform {

InputSystem::InputSystem(World&) {
    queue_.reserve(64);
    keyQueue_.reserve(32);
    frameEvents_.reserve(64);
}

void InputSystem::InjectPointer(int id, PointerPhase phase, Vec2 position) {
    if (id < 0 || id >= kMaxPointers) return;
    if (phase == PointerPhase::Down) {
        if (queuedHeld_[id]) return;
        queuedHeld_[id] = true;
    } else if (phase == PointerPhase::Up) {
        if (!queuedHeld_[id]) return;
        queuedHeld_[id] = false;
    }
    queue_.push_back({id, phase, position});
}

void InputSystem::InjectKey(Key key, bool down) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCount) return;
    if (queuedKeyHeld_[i] == down) return;
    queuedKeyHeld_[i] = down;
    keyQueue_.push_back({key, down});
}

void InputSystem::ReleaseAll() {
    for (int id = 0; id < kMaxPointers; ++id)
        if (queuedHeld_[id]) {
            // Release where the pointer was last seen: nothing moved it since.
            Vec2 at = pointers_[id].position;
            for (auto& e : queue_)
                if (e.pointerId == id) at = e.position;
            InjectPointer(id, PointerPhase::Up, at);
        }
    for (int k = 1; k < kKeyCount; ++k)
        if (queuedKeyHeld_[k]) InjectKey(static_cast<Key>(k), false);
}

void InputSystem::ProcessFrame(World& world) {
    long frame = world.clock().frameCount;
    if (frame == processedFrame_) return;
    processedFrame_ = frame;

    for (auto& p : pointers_) p.down = p.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    frameEvents_.clear();

    for (const PointerEvent& e : queue_) {
        PointerState& p = pointers_[e.pointerId];
        p.position = e.position;
        if (e.phase == PointerPhase::Down) {
            p.held = true;
            p.down = true;
        } else if (e.phase == PointerPhase::Up) {
            p.held = false;
            p.up = true;
        }
        frameEvents_.push_back(e);
    }
    queue_.clear();

    for (const QueuedKey& q : keyQueue_) {
        KeyState& k = keys_[static_cast<int>(q.key)];
        k.held = q.down;
        if (q.down)
            k.down = true;
        else
            k.up = true;
    }
    keyQueue_.clear();
}

bool InputSystem::PointerHeld(int id) const {
    return id >= 0 && id < kMaxPointers && pointers_[id].held;
}
bool InputSystem::PointerDownThisFrame(int id) const {
    return id >= 0 && id < kMaxPointers && pointers_[id].down;
}
bool InputSystem::PointerUpThisFrame(int id) const {
    return id >= 0 && id < kMaxPointers && pointers_[id].up;
}
Vec2 InputSystem::PointerPosition(int id) const {
    return id >= 0 && id < kMaxPointers ? pointers_[id].position : Vec2{};
}
int InputSystem::HeldTouchCount() const {
    int n = 0;
    for (int id = 0; id < kMaxTouches; ++id) n += pointers_[id].held ? 1 : 0;
    return n;
}
bool InputSystem::KeyHeld(Key k) const {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCount && keys_[i].held;
}
bool InputSystem::KeyDownThisFrame(Key k) const {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCount && keys_[i].down;
}
bool InputSystem::KeyUpThisFrame(Key k) const {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCount && keys_[i].up;
}

}  // namespace platform
