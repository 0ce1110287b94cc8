/*
 * Gathers injected pointer, key and gamepad input and applies it to the readable state once per
 * frame. Two sets of state make this work: the queued one follows injections at once and filters
 * out repeats, while the one read by queries changes only in ProcessFrame. Down and up flags last
 * for one processed frame, whereas held states, positions and axes persist until new input changes
 * them.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/World.h"

namespace platform {

InputSystem::InputSystem(World&) {
    queue_.reserve(64);
    keyQueue_.reserve(32);
    padQueue_.reserve(16);
    frameEvents_.reserve(64);
}

void InputSystem::InjectPointer(int id, PointerPhase phase, Vec2 position) {
    if (id < 0 || id >= kMaxPointers) return;
    if (phase == PointerPhase::Down) {
        // The test uses the queued state, not the applied one, so down, up and down again between
        // two frames all get through, while a repeated down is dropped.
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
    // Key value 0 is rejected along with values out of range, so its slot never changes.
    if (i <= 0 || i >= kKeyCount) return;
    if (queuedKeyHeld_[i] == down) return;
    queuedKeyHeld_[i] = down;
    keyQueue_.push_back({key, down});
}

void InputSystem::InjectGamepadConnected(bool connected) {
    queuedPadConnected_ = connected;
    // Connecting changes only the flag. Disconnecting also queues a release for each held button,
    // so none stays stuck down.
    if (connected) return;
    for (int b = 0; b < kGamepadButtonCount; ++b)
        if (queuedPadHeld_[b]) InjectGamepadButton(static_cast<GamepadButton>(b), false);
    queuedAxes_.fill(0);
}

void InputSystem::InjectGamepadButton(GamepadButton b, bool down) {
    int i = static_cast<int>(b);
    if (i < 0 || i >= kGamepadButtonCount || queuedPadHeld_[i] == down) return;
    queuedPadHeld_[i] = down;
    padQueue_.push_back({b, down});
}

void InputSystem::InjectGamepadAxis(GamepadAxis a, float value) {
    int i = static_cast<int>(a);
    if (i < 0 || i >= kGamepadAxisCount) return;
    // Axes have no queue: of several values injected before a frame, the last one wins.
    queuedAxes_[i] = value < -1 ? -1 : value > 1 ? 1 : value;
}

// Releases go through the normal injectors, so queries still report things as held until the next
// ProcessFrame, which then sets the up flags as for a real release.
void InputSystem::ReleaseAll() {
    for (int id = 0; id < kMaxPointers; ++id)
        if (queuedHeld_[id]) {
            // Release where the pointer was last seen: nothing moved it since.
            Vec2 at = pointers_[id].position;
            // The scan runs to the end because later entries are newer. The applied position
            // serves only when nothing is queued for this pointer.
            for (auto& e : queue_)
                if (e.pointerId == id) at = e.position;
            // Queued after the scan has ended, since growing queue_ inside the loop would
            // invalidate its iterators.
            InjectPointer(id, PointerPhase::Up, at);
        }
    for (int k = 1; k < kKeyCount; ++k)
        if (queuedKeyHeld_[k]) InjectKey(static_cast<Key>(k), false);
    for (int b = 0; b < kGamepadButtonCount; ++b)
        if (queuedPadHeld_[b]) InjectGamepadButton(static_cast<GamepadButton>(b), false);
    queuedAxes_.fill(0);
}

void InputSystem::ProcessFrame(World& world) {
    long frame = world.clock().frameCount;
    // Further calls in the same frame do nothing, so the flags survive and input injected
    // meanwhile waits for the next frame.
    if (frame == processedFrame_) return;
    processedFrame_ = frame;

    // Cleared before the queue is applied, so the flags describe this frame alone.
    for (auto& p : pointers_) p.down = p.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    frameEvents_.clear();

    // Events apply in order of arrival. A tap that starts and ends between two frames leaves held
    // false but both down and up true, so it is not lost.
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
        // Keeps the full sequence, moves included, which the flags alone cannot show.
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

    for (auto& b : pad_) b.down = b.up = false;
    for (const QueuedPad& q : padQueue_) {
        KeyState& b = pad_[static_cast<int>(q.button)];
        b.held = q.down;
        if (q.down)
            b.down = true;
        else
            b.up = true;
    }
    padQueue_.clear();
    // Copied, not cleared, so a stick held still keeps its value without new injections.
    axes_ = queuedAxes_;
    padConnected_ = queuedPadConnected_;
}

bool InputSystem::GamepadButtonHeld(GamepadButton b) const {
    int i = static_cast<int>(b);
    return i >= 0 && i < kGamepadButtonCount && pad_[i].held;
}
bool InputSystem::GamepadButtonDownThisFrame(GamepadButton b) const {
    int i = static_cast<int>(b);
    return i >= 0 && i < kGamepadButtonCount && pad_[i].down;
}
bool InputSystem::GamepadButtonUpThisFrame(GamepadButton b) const {
    int i = static_cast<int>(b);
    return i >= 0 && i < kGamepadButtonCount && pad_[i].up;
}
float InputSystem::GamepadAxisValue(GamepadAxis a) const {
    int i = static_cast<int>(a);
    return i >= 0 && i < kGamepadAxisCount ? axes_[i] : 0.0f;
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
int InputSystem::heldTouchCount() const {
    int n = 0;
    // Only ids below kMaxTouches count; pointers with higher ids are left out.
    for (int id = 0; id < kMaxTouches; ++id) n += pointers_[id].held ? 1 : 0;
    return n;
}
bool InputSystem::KeyHeld(Key k) const {
    int i = static_cast<int>(k);
    // Starts above 0 to match InjectKey, which never accepts key value 0.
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
