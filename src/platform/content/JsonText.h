#pragma once
// The one way the game turns file text into JSON. Whatever the library throws (a syntax
// error, a number outside the double range, ...) comes out as a JsonTextError, and text
// nested deeper than kMaxDepth is refused before the library sees it: its recursive parts
// (copies, comparisons, dumps) would run out of stack long before any real file gets there.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/content/Json.h"

namespace platform {

class JsonTextError : public std::runtime_error {
public:
    /// `byte` is the offset of the offending character, or npos where the library gives none.
    JsonTextError(std::string reason, size_t byte)
        : std::runtime_error(reason), reason_(std::move(reason)), byte_(byte) {}
    const std::string& reason() const { return reason_; }
    size_t byte() const { return byte_; }

private:
    std::string reason_;
    size_t byte_;
};

class JsonText {
public:
    /// Far deeper than any content, scenario or save file the game writes or reads.
    static constexpr size_t kMaxDepth = 256;
    /// Throws JsonTextError for anything that is not one JSON value of at most kMaxDepth levels.
    static Json Parse(const std::string& text);
    /// The value, or null for text Parse refuses (a save read leniently: null is never a save).
    static Json ParseOrNull(const std::string& text);
    /// The offset of the bracket that opens level kMaxDepth + 1, or npos when there is none.
    static size_t TooDeepAt(const std::string& text);
};

}  // namespace platform
