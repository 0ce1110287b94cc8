#pragma once
// Where a value of a content file is being read, and the checks every reader of content
// shares: the field tables' codecs and the hand-written readers (animator controllers,
// clips, models, sound recipes, sprites) alike, so a field's path, an unknown key and a
// malformed vector read the same everywhere.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Json.h"

namespace platform {

class GameObject;

struct ReadContext {
    std::string file;
    std::string path;            // dotted field path so far
    GameObject* root = nullptr;  // root of the tree being built (child references)

    /// "path.key", or "key" at the top of a file.
    static std::string Join(std::string_view path, std::string_view key);
    /// "path[i]".
    static std::string Element(std::string_view path, size_t i);
    /// The first key of obj that is not among known; nullptr when every key is known (or obj
    /// is no object).
    static const std::string* UnknownKey(const Json& obj,
                                         std::initializer_list<std::string_view> known);
    static const std::string* UnknownKey(const Json& obj, const std::vector<std::string>& known);
    /// "a, b or c", for messages that list what a key may be.
    static std::string Alternatives(std::initializer_list<std::string_view> words);
    /// The n numbers of j when it is an array of exactly n numbers a float can hold; false
    /// for anything else (out is then unspecified).
    static bool Floats(const Json& j, float* out, size_t n);

    std::string At(std::string_view key) const { return Join(path, key); }
    /// The context of one key or one element below this one.
    ReadContext Field(std::string_view key) const { return {file, At(key), root}; }
    ReadContext Item(size_t i) const { return {file, Element(path, i), root}; }
    /// A content error at this path.
    [[noreturn]] void Fail(const std::string& expected) const;
    /// A content error at the first key of obj not among known: "one of a, b or c (no such
    /// field)".
    void CheckKeys(const Json& obj, std::initializer_list<std::string_view> known) const;
};

}  // namespace platform
