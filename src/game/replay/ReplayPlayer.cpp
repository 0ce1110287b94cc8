#include "game/replay/ReplayPlayer.h"

#include <cinttypes>
#include <cstdio>

#include "game/frame/SimId.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/StateHashes.h"
#include "platform/content/Assets.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"

namespace game {

ReplayLoad LoadReplay(const std::string& path, ReplayData& data, std::string& why,
                      std::string& note) {
    std::string text;
    if (!platform::Files::ReadAllText(path, text)) {
        why = "cannot be read";
        return ReplayLoad::unreadable;
    }
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    if (ReadReplay(bytes, data, why) != ReplayReadResult::ok) return ReplayLoad::malformed;
    SimId id;
    if (!ComputeSimId(platform::Assets::DefaultContentDir(), id, why))
        return ReplayLoad::unreadable;
    if (data.header.simVersion != id.version) {
        why = "recorded by simulation version " + std::to_string(data.header.simVersion) +
              ", this build runs version " + std::to_string(id.version) +
              ": its hashes would not match (re-record it with this build)";
        return ReplayLoad::refused;
    }
    if (data.header.contentHash != id.contentHash) {
        why = "recorded with simulation content " + data.header.contentHash +
              ", this build reads " + id.contentHash +
              ": its hashes would not match (re-record it with this content)";
        return ReplayLoad::refused;
    }
    if (data.header.partNames.size() != static_cast<size_t>(kStateParts)) {
        why = "its checkpoints hold " + std::to_string(data.header.partNames.size()) +
              " parts, this build hashes " + std::to_string(kStateParts);
        return ReplayLoad::refused;
    }
    note.clear();
    if (!data.header.buildId.empty() && data.header.buildId != kBuildId)
        note = "recorded by build " + data.header.buildId + ", playing in build " + kBuildId;
    return ReplayLoad::ok;
}

std::string ReplayMismatch::Text() const {
    char line[256];
    if (fixedStep == 0)
        std::snprintf(line, sizeof line,
                      "the end of the run (frame %u): %s differ (recorded %016" PRIx64
                      ", replayed %016" PRIx64 ")",
                      frame, StatePartName(part), recorded, replayed);
    else
        std::snprintf(line, sizeof line,
                      "frame %u (fixed step %u): %s differ (recorded %016" PRIx64
                      ", replayed %016" PRIx64 ")",
                      frame, fixedStep, StatePartName(part), recorded, replayed);
    return line;
}

ReplayPlayer::ReplayPlayer(platform::World& world, const ReplayData& data)
    : world_(world), data_(data) {}

ReplayPlayer::~ReplayPlayer() = default;

bool ReplayPlayer::Begin(std::string& why) {
    if (!PlaceStartFiles(data_.header, why)) return false;
    platform::Random::InitState(data_.header.seed);
    platform::Assets::EnsureDefaultContent();
    world_.LoadScene(0);
    ApplyStartSettings(data_.header);
    world_.System<ReplayRecorder>().StartMuted(data_.header,
                                               [this](const ReplayCheckpoint& c) { Check(c); });
    return true;
}

void ReplayPlayer::Check(const ReplayCheckpoint& c) {
    if (mismatch_.found) return;
    // The recorded checkpoint of this fixed step (they come in step order).
    while (nextCheck_ < data_.checkpoints.size() &&
           data_.checkpoints[nextCheck_].fixedStep < c.fixedStep)
        ++nextCheck_;
    if (nextCheck_ >= data_.checkpoints.size() ||
        data_.checkpoints[nextCheck_].fixedStep != c.fixedStep)
        return;
    const ReplayCheckpoint& r = data_.checkpoints[nextCheck_++];
    ++checked_;
    for (int i = 0; i < r.parts && i < c.parts; ++i)
        if (r.hash[i] != c.hash[i]) {
            mismatch_ = {true, c.frame, c.fixedStep, i, r.hash[i], c.hash[i]};
            return;
        }
}

bool ReplayPlayer::StepFrame() {
    if (done()) return false;
    const float delta = data_.deltas[frame_];
    ++frame_;
    world_.Step(delta);
    return true;
}

void ReplayPlayer::RunTo(uint32_t frame) {
    while (frame_ < frame && !mismatch_.found && StepFrame()) {}
}

bool ReplayPlayer::Finish() {
    ReplayRecorder& rec = world_.System<ReplayRecorder>();
    if (!mismatch_.found && data_.ended && done()) {
        const ReplayCheckpoint c = rec.CheckpointNow();
        ++checked_;
        for (int i = 0; i < data_.end.parts && i < c.parts; ++i)
            if (data_.end.hash[i] != c.hash[i]) {
                mismatch_ = {true, c.frame, 0, i, data_.end.hash[i], c.hash[i]};
                break;
            }
    }
    rec.Finish();
    return !mismatch_.found;
}

}  // namespace game
