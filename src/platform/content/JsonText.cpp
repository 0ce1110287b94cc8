#include "platform/content/JsonText.h"

namespace platform {

size_t JsonText::TooDeepAt(const std::string& text) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > kMaxDepth) return i;
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string::npos;
}

Json JsonText::ParseOrNull(const std::string& text) {
    try {
        return Parse(text);
    } catch (const JsonTextError&) {
        return nullptr;
    }
}

Json JsonText::Parse(const std::string& text) {
    if (size_t at = TooDeepAt(text); at != std::string::npos)
        throw JsonTextError("nested at most " + std::to_string(kMaxDepth) + " levels deep", at);
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text starts with its own id and position; keep the reason only.
        std::string why = e.what();
        if (size_t p = why.find(": "); p != std::string::npos) why = why.substr(p + 2);
        // A parse error is reported one past the offending character.
        throw JsonTextError(why, e.byte > 0 ? e.byte - 1 : 0);
    } catch (const nlohmann::json::exception& e) {
        // Range errors ("number overflow parsing '1e400'") and the like carry no position.
        std::string why = e.what();
        if (size_t p = why.find("] "); p != std::string::npos) why = why.substr(p + 2);
        throw JsonTextError(why, std::string::npos);
    }
}

}  // namespace platform
