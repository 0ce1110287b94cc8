#pragma once
// A clip: a length in seconds, a loop flag and timed events. Poses are drawn from the
// state name and normalised time, so a clip holds no curves. Immutable after loading and
// alive for the whole process (raw const pointers are safe). Content format: see
// AnimatorController.h.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Json.h"

namespace platform {

class Assets;

struct AnimationEvent {
    float time = 0.0f;     // seconds from the clip's start, 0..length
    std::string function;  // handler name (AnimationEvents.h)
    std::string arg;       // text handed to the handler, "" when none
};

class AnimationClip : public Asset {
public:
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time; equal times keep file order

    /// Reads one <clip> record. base (may be null) is copied first; requireName is false
    /// for inline clips, which get defaultName. Event functions must be known to
    /// AnimationEvents. Throws ContentError naming file and field.
    static std::unique_ptr<AnimationClip> Parse(const Json& j, const std::string& file,
                                                const std::string& field,
                                                const std::string& defaultName,
                                                const Assets& assets);
};

}  // namespace platform
