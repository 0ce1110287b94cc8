/*
 * Typed reading of scenario JSON, in which a missing or malformed value becomes a ScenarioError
 * with its position and the expected form. The required getters fetch through Require and test the
 * type before they convert. The overloads with a fallback use it only when Has does not find the
 * key, and otherwise call the required getter, so a value that is present but wrong still throws.
 */
#include "testbed/scenario/ScenarioJson.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ReadContext.h"
#include "testbed/scenario/ScenarioError.h"

namespace game {

// Built by the content loader's own helper, so scenario positions and loader positions are written
// alike.
std::string ScenarioJson::At(const std::string& where, const std::string& key) {
    return platform::ReadContext::Join(where, key);
}

std::string ScenarioJson::Index(const std::string& where, size_t i) {
    return platform::ReadContext::Element(where, i);
}

// Three words give "a", "b" or "c", a single word stands alone, and an empty list gives an empty
// string.
std::string ScenarioJson::Alternatives(const std::vector<std::string>& words) {
    std::string s;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) s += i + 1 == words.size() ? " or " : ", ";
        s += "\"" + words[i] + "\"";
    }
    return s;
}

// The object test comes first because the key search needs an object. The error sits at the
// offending key, not at the record, and names one unknown key per call.
void ScenarioJson::OnlyKeys(const Json& j, const std::string& where,
                            const std::vector<std::string>& allowed, const std::string& what) {
    if (!j.is_object()) throw ScenarioError(where, what + " (a JSON object)");
    if (const std::string* key = platform::ReadContext::UnknownKey(j, allowed))
        throw ScenarioError(At(where, *key), "one of the keys of " + what + ": " +
                                                 Alternatives(allowed) + " (\"" + *key +
                                                 "\" is not one)");
}

// The reference leads into j, so j must outlive it; don't pass a temporary and keep the result.
const ScenarioJson::Json& ScenarioJson::Require(const Json& j, const char* key,
                                                const std::string& where) {
    if (!Has(j, key)) throw ScenarioError(At(where, key), "a value (the key is missing)");
    return j[key];
}

// An empty string is refused like a wrong type. This also holds for the overload with a fallback:
// "" in the file throws and is not replaced.
std::string ScenarioJson::String(const Json& j, const char* key, const std::string& where) {
    const Json& v = Require(j, key, where);
    if (!v.is_string() || v.get<std::string>().empty())
        throw ScenarioError(At(where, key), "a non-empty string");
    return v.get<std::string>();
}

// Non-finite values are refused here because a NaN would pass range tests written as "h < low || h
// > high", both comparisons being false.
double ScenarioJson::Number(const Json& j, const char* key, const std::string& where) {
    const Json& v = Require(j, key, where);
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        throw ScenarioError(At(where, key), "a number");
    return v.get<double>();
}

// The range is tested before the cast, since converting a double that doesn't fit an int is
// undefined. 2.0 gives 2 and 2.5 is refused; the limits are symmetric, so -2147483648 is refused
// too.
int ScenarioJson::Int(const Json& j, const char* key, const std::string& where) {
    const Json& v = Require(j, key, where);
    // Whole numbers written with a point (2.0) count, as the content loader takes them.
    if (v.is_number() && std::isfinite(v.get<double>()) &&
        v.get<double>() == std::floor(v.get<double>()) && v.get<double>() >= -2147483647.0 &&
        v.get<double>() <= 2147483647.0)
        return static_cast<int>(v.get<double>());
    throw ScenarioError(At(where, key), "an integer");
}

bool ScenarioJson::Bool(const Json& j, const char* key, const std::string& where) {
    const Json& v = Require(j, key, where);
    if (!v.is_boolean()) throw ScenarioError(At(where, key), "true or false");
    return v.get<bool>();
}

// The length must be 3 before Floats fills the three-element buffer. When it returns false for the
// entries, the buffer is not used.
platform::Vec3 ScenarioJson::Vector3(const Json& j, const char* key, const std::string& where) {
    const Json& v = Require(j, key, where);
    if (!v.is_array() || v.size() != 3) throw ScenarioError(At(where, key), "[x, y, z]");
    float f[3];
    if (!platform::ReadContext::Floats(v, f, 3))
        throw ScenarioError(At(where, key), "[x, y, z] of numbers");
    return {f[0], f[1], f[2]};
}

std::string ScenarioJson::String(const Json& j, const char* key, const std::string& where,
                                 const std::string& fallback) {
    return Has(j, key) ? String(j, key, where) : fallback;
}
double ScenarioJson::Number(const Json& j, const char* key, const std::string& where,
                            double fallback) {
    return Has(j, key) ? Number(j, key, where) : fallback;
}
int ScenarioJson::Int(const Json& j, const char* key, const std::string& where, int fallback) {
    return Has(j, key) ? Int(j, key, where) : fallback;
}
bool ScenarioJson::Bool(const Json& j, const char* key, const std::string& where, bool fallback) {
    return Has(j, key) ? Bool(j, key, where) : fallback;
}
platform::Vec3 ScenarioJson::Vector3(const Json& j, const char* key, const std::string& where,
                                     platform::Vec3 fallback) {
    return Has(j, key) ? Vector3(j, key, where) : fallback;
}

// The match is exact, including case. A value that isn't a string gets the same message as an
// unlisted word, namely the list of accepted words.
std::string ScenarioJson::Word(const Json& j, const char* key, const std::string& where,
                               std::initializer_list<const char*> words) {
    std::vector<std::string> list(words.begin(), words.end());
    const Json& v = Require(j, key, where);
    if (v.is_string())
        for (auto& w : list)
            if (v.get<std::string>() == w) return w;
    throw ScenarioError(At(where, key), Alternatives(list));
}

}  // namespace game
