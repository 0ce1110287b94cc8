#pragma once
// Typed access to the keys of a scenario's JSON records. Every accessor throws ScenarioError
// naming the key's position ("steps[3].amount") and the expected form, so each step kind
// validates its own record in a few lines.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/content/Json.h"
#include "platform/math/Vec3.h"

namespace game {

class ScenarioJson {
public:
    using Json = platform::Json;

    /// "where.key" (or "key" when where is empty).
    static std::string At(const std::string& where, const std::string& key);
    /// "where[i]".
    static std::string Index(const std::string& where, size_t i);

    /// Throws unless j is an object whose keys are all in `allowed`.
    static void OnlyKeys(const Json& j, const std::string& where,
                         const std::vector<std::string>& allowed, const std::string& what);
    static bool Has(const Json& j, const char* key) { return j.is_object() && j.contains(key); }

    /// Required keys.
    static const Json& Require(const Json& j, const char* key, const std::string& where);
    static std::string String(const Json& j, const char* key, const std::string& where);
    /// Finite numbers only.
    static double Number(const Json& j, const char* key, const std::string& where);
    static int Int(const Json& j, const char* key, const std::string& where);
    static bool Bool(const Json& j, const char* key, const std::string& where);
    static platform::Vec3 Vector3(const Json& j, const char* key, const std::string& where);

    /// Optional keys: the fallback when the key is absent; a present key must be well formed.
    static std::string String(const Json& j, const char* key, const std::string& where,
                              const std::string& fallback);
    static double Number(const Json& j, const char* key, const std::string& where, double fallback);
    static int Int(const Json& j, const char* key, const std::string& where, int fallback);
    static bool Bool(const Json& j, const char* key, const std::string& where, bool fallback);
    static platform::Vec3 Vector3(const Json& j, const char* key, const std::string& where,
                                  platform::Vec3 fallback);

    /// One of the given words; throws listing them.
    static std::string Word(const Json& j, const char* key, const std::string& where,
                            std::initializer_list<const char*> words);
    /// "a", "b" or "c" for messages.
    static std::string Alternatives(const std::vector<std::string>& words);
};

}  // namespace game
