#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationEvents.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/ReadContext.h"

namespace platform {

namespace {

std::string KnownNamesHint() {
    std::vector<std::string> names = AnimationEvents::Names();
    if (names.empty()) return " (no event handlers are registered)";
    std::string s = " (known: ";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) s += ", ";
        // Keeps the message short: with 15 names, indices 0 to 11 are written, then "..." stands
        // for the rest.
        if (i == 12) {
            s += "...";
            break;
        }
        s += names[i];
    }
    return s + ")";
}

AnimationEvent ParseEvent(const Json& e, const std::string& file, const std::string& field) {
    AnimationEvent ev;
    const Json* time = nullptr;
    const Json* function = nullptr;
    const Json* arg = nullptr;
    // These paths suit the object form. The array form replaces them below, so an error points to
    // element 1, for example, instead of a "function" key that is not in the file.
    std::string timeField = ReadContext::Join(field, "time"),
                functionField = ReadContext::Join(field, "function"),
                argField = ReadContext::Join(field, "arg");
    if (e.is_array()) {
        if (e.size() < 2 || e.size() > 3)
            throw ContentError(file, field,
                               "an event [time, \"function\"] or [time, \"function\", \"arg\"]");
        time = &e[0];
        function = &e[1];
        if (e.size() == 3) arg = &e[2];
        timeField = ReadContext::Element(field, 0);
        functionField = ReadContext::Element(field, 1);
        argField = ReadContext::Element(field, 2);
    } else if (e.is_object()) {
        ReadContext{file, field, nullptr}.CheckKeys(e, {"time", "function", "arg"});
        auto find = [&](const char* key) -> const Json* {
            auto it = e.find(key);
            return it == e.end() ? nullptr : &*it;
        };
        time = find("time");
        function = find("function");
        arg = find("arg");
    } else {
        throw ContentError(file, field, "an event object {time, function, arg} or array");
    }
    // An absent key leaves the pointer null, so a missing time and one of the wrong type get the
    // same message.
    if (!time || !time->is_number()) throw ContentError(file, timeField, "a time in seconds");
    ev.time = time->get<float>();
    // The check is on the converted float, the value that is stored. The upper limit is left to
    // Parse, which knows the clip's length.
    if (!std::isfinite(ev.time) || ev.time < 0)
        throw ContentError(file, timeField, "a time in seconds >= 0");
    if (!function || !function->is_string() || function->get<std::string>().empty())
        throw ContentError(file, functionField, "an event function name");
    ev.function = function->get<std::string>();
    if (!AnimationEvents::IsKnown(ev.function))
        throw ContentError(file, functionField,
                           "the name of a registered event handler (\"" + ev.function +
                               "\" is unknown" + KnownNamesHint() + ")");
    if (arg) {
        if (!arg->is_string()) throw ContentError(file, argField, "an argument text");
        ev.arg = arg->get<std::string>();
    }
    return ev;
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::Parse(const Json& j, const std::string& file,
                                                    const std::string& field,
                                                    const std::string& defaultName,
                                                    const Assets& assets) {
    if (!j.is_object()) throw ContentError(file, field, "a clip object");
    auto clip = std::make_unique<AnimationClip>();
    if (j.contains("base")) {
        const Json& b = j["base"];
        if (!b.is_string())
            throw ContentError(file, ReadContext::Join(field, "base"), "a clip name");
        const AnimationClip* base = assets.Find<AnimationClip>(b.get<std::string>());
        if (!base)
            throw ContentError(
                file, ReadContext::Join(field, "base"),
                "the name of a clip defined earlier (\"" + b.get<std::string>() + "\" not found)");
        clip->length = base->length;
        clip->loop = base->loop;
        clip->events = base->events;
    } else if (!j.contains("length")) {
        throw ContentError(file, ReadContext::Join(field, "length"),
                           "a clip length in seconds > 0");
    }
    clip->name = defaultName;
    ReadContext{file, field, nullptr}.CheckKeys(j, {"name", "base", "length", "loop", "events"});
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        std::string f = ReadContext::Join(field, k);
        if (k == "base") {
            continue;
        } else if (k == "name") {
            if (!v.is_string() || v.get<std::string>().empty())
                throw ContentError(file, f, "a clip name");
            clip->name = v.get<std::string>();
        } else if (k == "length") {
            // The length is kept as a float: a number finite as a double can still round to
            // infinity or to 0 there, and a looping clip of either length never gets past
            // its first event.
            const float length = v.is_number() ? v.get<float>() : 0.0f;
            if (!v.is_number() || !std::isfinite(length) || !(length > 0))
                throw ContentError(file, f, "a clip length in seconds > 0 (at most 3.4e38)");
            clip->length = length;
        } else if (k == "loop") {
            if (!v.is_boolean()) throw ContentError(file, f, "true or false");
            clip->loop = v.get<bool>();
        } else if (k == "events") {
            if (!v.is_array()) throw ContentError(file, f, "an array of events");
            clip->events.clear();
            for (size_t i = 0; i < v.size(); ++i)
                clip->events.push_back(ParseEvent(v[i], file, ReadContext::Element(f, i)));
        }
    }
    if (clip->name.empty())
        throw ContentError(file, ReadContext::Join(field, "name"), "a clip name");
    for (size_t i = 0; i < clip->events.size(); ++i)
        if (clip->events[i].time > clip->length) {
            if (!j.contains("events"))
                throw ContentError(file, ReadContext::Join(field, "length"),
                                   "a length that covers the base clip's events");
            throw ContentError(
                file,
                ReadContext::Join(ReadContext::Element(ReadContext::Join(field, "events"), i),
                                  "time"),
                "a time within the clip's length (" + std::to_string(clip->length) + " s)");
        }
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace platform
