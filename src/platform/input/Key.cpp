/*
 * Converts keys to text and back through one table indexed by the enum's numeric value, so the two
 * directions cannot disagree. KeyName indexes the table directly, while KeyFromName scans it.
 */
#include "platform/input/Key.h"

namespace platform {

namespace {
// The order must match the enumerators of Key exactly. A missing entry at the end would compile
// and leave a null pointer that KeyFromName then compares against.
constexpr const char* kNames[kKeyCount] = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Alpha0",
    "Alpha1",      "Alpha2",
    "Alpha3",      "Alpha4",
    "Alpha5",      "Alpha6",
    "Alpha7",      "Alpha8",
    "Alpha9",      "F1",
    "F2",          "F3",
    "F4",          "F5",
    "F6",          "F7",
    "F8",          "F9",
    "F10",         "F11",
    "F12",         "Space",
    "Escape",      "Return",
    "Tab",         "Backspace",
    "UpArrow",     "DownArrow",
    "LeftArrow",   "RightArrow",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "Back",
};
}  // namespace

const char* KeyName(Key k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCount ? kNames[i] : kNames[0];
}

Key KeyFromName(std::string_view name) {
    // Starts at 1 because "None" gives Key::None through the fallback anyway.
    for (int i = 1; i < kKeyCount; ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return Key::None;
}

}  // namespace platform
