/*
 * Defines the nine text positions and the strings that stand for them through EnumNames.
 */
#pragma once
// Where text sits inside its rectangle.
#include <cstdint>
#include <utility>

#include "platform/content/EnumNames.h"

namespace platform {

// Ordered row by row, left to right, so value / 3 is the row and value % 3 the column: MiddleRight
// is 5, row 1, column 2.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    // A new enumerator needs its own pair here.
    static constexpr std::pair<TextAnchor, const char*> values[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"},
    };
};

}  // namespace platform
