#pragma once
// Keyboard keys the game and the tools read. The window maps its own key codes onto these;
// keys it cannot map are not reported.
#include <cstdint>
#include <string_view>

namespace platform {

enum class Key : uint8_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Back,  // the phone's back key
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// Name of a key as scripts and logs spell it ("Q", "Alpha1", "F3", "Space"); "None" for
/// Key::None and out-of-range values.
const char* KeyName(Key k);
/// Key from its name (case-sensitive, as KeyName gives it); Key::None when unknown.
Key KeyFromName(std::string_view name);

}  // namespace platform
