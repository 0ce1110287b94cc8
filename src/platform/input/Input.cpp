/*
 * Forwards static input queries to the InputSystem of the current world, so game code needs no
 * reference to either. The world is looked up on each call and nothing is stored here, so answers
 * follow a change of current world at once. Within one world they change when
 * InputSystem::ProcessFrame applies the queued input.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {
// Null means that no world is current; each caller turns it into its own neutral value.
const InputSystem* Sys() {
    if (!World::HasCurrent()) return nullptr;
    return &World::Current().System<InputSystem>();
}
}  // namespace

bool Input::GetMouseButtonDown(int b) {
    auto* s = Sys();
    return s && s->PointerDownThisFrame(InputSystem::MouseButtonPointer(b));
}
bool Input::GetMouseButton(int b) {
    auto* s = Sys();
    return s && s->PointerHeld(InputSystem::MouseButtonPointer(b));
}
bool Input::GetMouseButtonUp(int b) {
    auto* s = Sys();
    return s && s->PointerUpThisFrame(InputSystem::MouseButtonPointer(b));
}
Vec2 Input::mousePosition() {
    auto* s = Sys();
    // Pointer 0 keeps its last position after release, so this stays readable with nothing held.
    return s ? s->PointerPosition(0) : Vec2{};
}
bool Input::GetKeyDown(Key k) {
    auto* s = Sys();
    return s && s->KeyDownThisFrame(k);
}
bool Input::GetKey(Key k) {
    auto* s = Sys();
    return s && s->KeyHeld(k);
}
bool Input::GetKeyUp(Key k) {
    auto* s = Sys();
    return s && s->KeyUpThisFrame(k);
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    auto* s = Sys();
    return s && s->GamepadButtonDownThisFrame(b);
}
bool Input::GetGamepadButton(GamepadButton b) {
    auto* s = Sys();
    return s && s->GamepadButtonHeld(b);
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
    auto* s = Sys();
    return s && s->GamepadButtonUpThisFrame(b);
}
float Input::GetGamepadAxis(GamepadAxis a) {
    auto* s = Sys();
    return s ? s->GamepadAxisValue(a) : 0.0f;
}
int Input::touchCount() {
    auto* s = Sys();
    return s ? s->heldTouchCount() : 0;
}

}  // namespace platform
