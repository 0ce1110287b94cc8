/*
 * Builds the dotted path that names a value inside a content file and raises the ContentError for
 * a malformed one. The static helpers only report what they find, while Fail and CheckKeys throw.
 * CheckKeys combines them: UnknownKey finds the stray key, Field adds it to the path, and
 * Alternatives words the accepted keys.
 */
#include "platform/content/ReadContext.h"

#include <cmath>
#include <limits>

#include "platform/content/ContentError.h"

namespace platform {

std::string ReadContext::Join(std::string_view path, std::string_view key) {
    std::string s(path);
    if (!s.empty()) s += '.';
    return s.append(key);
}

std::string ReadContext::Element(std::string_view path, size_t i) {
    return std::string(path).append("[").append(std::to_string(i)).append("]");
}

namespace {
template <class Keys>
const std::string* FirstUnknown(const Json& obj, const Keys& known) {
    if (!obj.is_object()) return nullptr;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const auto& k : known) ok = ok || it.key() == k;
        // Points at the key inside obj, so the result is usable only while obj lives unchanged.
        if (!ok) return &it.key();
    }
    return nullptr;
}
}  // namespace

const std::string* ReadContext::UnknownKey(const Json& obj,
                                           std::initializer_list<std::string_view> known) {
    return FirstUnknown(obj, known);
}

const std::string* ReadContext::UnknownKey(const Json& obj, const std::vector<std::string>& known) {
    return FirstUnknown(obj, known);
}

std::string ReadContext::Alternatives(std::initializer_list<std::string_view> words) {
    std::string s;
    size_t i = 0;
    for (std::string_view w : words) {
        // With three words, i = 1 adds a comma and i = 2 adds " or ", since 2 + 1 == 3.
        if (i > 0) s += i + 1 == words.size() ? " or " : ", ";
        s.append(w);
        ++i;
    }
    return s;
}

bool ReadContext::Floats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        // Written as a negated <= so that NaN, which fails every comparison, is rejected along
        // with infinities and values such as 1e39, before the narrowing cast.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

void ReadContext::Fail(const std::string& expected) const {
    throw ContentError(file, path, expected);
}

void ReadContext::CheckKeys(const Json& obj, std::initializer_list<std::string_view> known) const {
    if (const std::string* k = UnknownKey(obj, known))
        Field(*k).Fail("one of " + Alternatives(known) + " (no such field)");
}

}  // namespace platform
