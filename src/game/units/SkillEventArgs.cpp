/*
 * Splits the comma-separated text of a clip event into typed fields, and checks such texts ahead
 * of play. The parsers pull each field out with FieldAt, which trims it, then convert or validate
 * it and write it to the caller's struct. Anchor and slot are stored as views, so the event's text
 * must outlive the result. CheckSkillEventTexts runs the same Touch parser over a list of clips
 * and turns its message into a ContentError.
 */
#include "game/units/SkillEventArgs.h"

#include <charconv>

#include "platform/anim/AnimationClip.h"
#include "platform/content/ContentError.h"

namespace game {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

/// Field i (0-based) of a comma-separated text; false when absent.
bool FieldAt(std::string_view text, int i, std::string_view& out) {
    // With "left, 30,2" and i = 1 the loop moves start past the first comma and the result is
    // "30"; i = 3 finds no third comma and fails. A field that is present but blank succeeds with
    // an empty out.
    size_t start = 0;
    for (int k = 0; k < i; ++k) {
        size_t c = text.find(',', start);
        if (c == std::string_view::npos) return false;
        start = c + 1;
    }
    size_t end = text.find(',', start);
    out = Trim(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    return true;
}

bool ParseNumber(std::string_view s, float& out) {
    // from_chars reads the C format whatever the locale; a leading '+' is not part of it.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The number must fill the whole field: "1.5" passes, while "1.5x" stops at the x and is
    // refused. out is written only after this test.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool IsSlotName(std::string_view s) {
    return s == "passive" || s == "attack" || s == "skill" || s == "ultimate" || s == "item";
}
}  // namespace

bool ParseSpellArgs(std::string_view text, SpellEventArgs& out) {
    std::string_view f;
    out.anchor = FieldAt(text, 0, f) ? f : std::string_view{};
    return true;
}

bool ParseTouchArgs(std::string_view text, TouchEventArgs& out, std::string* error) {
    std::string_view f;
    if (FieldAt(text, 0, f)) out.anchor = f;
    // A blank field skips the parse, so ",,2" leaves hasAngle and angle as the caller passed them.
    if (FieldAt(text, 1, f) && !f.empty()) {
        if (!ParseNumber(f, out.angle)) {
            if (error)
                *error = "field 2 (angle) to be a decimal number, got \"" + std::string(f) + "\"";
            return false;
        }
        out.hasAngle = true;
    }
    if (FieldAt(text, 2, f) && !f.empty()) {
        if (!ParseNumber(f, out.power)) {
            if (error)
                *error = "field 3 (power) to be a decimal number, got \"" + std::string(f) + "\"";
            return false;
        }
        out.hasPower = true;
    }
    // Presence alone counts: even "0" sets the flag.
    out.continues = FieldAt(text, 3, f) && !f.empty();
    if (FieldAt(text, 4, f) && !f.empty()) {
        if (!IsSlotName(f)) {
            if (error)
                *error =
                    "field 5 to be a slot name (passive, attack, skill, ultimate, item), got \"" +
                    std::string(f) + "\"";
            return false;
        }
        out.slot = f;
    }
    return true;
}

void CheckSkillEventTexts(const std::vector<const platform::AnimationClip*>& clips) {
    for (const platform::AnimationClip* clip : clips) {
        if (!clip) continue;
        for (size_t i = 0; i < clip->events.size(); ++i) {
            const platform::AnimationEvent& e = clip->events[i];
            if (e.function != "Touch") continue;
            TouchEventArgs args;
            std::string error;
            if (!ParseTouchArgs(e.arg, args, &error))
                throw platform::ContentError("anim clip \"" + clip->name + "\"",
                                             "events[" + std::to_string(i) + "].arg", error);
        }
    }
}

}  // namespace game
