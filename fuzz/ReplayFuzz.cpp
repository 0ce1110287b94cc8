// A replay file: read as --verify-replay and --replay read it. A replay that reads must write
// out bytes that read back as the same replay.
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/replay/ReplayFile.h"

namespace {

std::vector<uint8_t> Written(const game::ReplayData& d) {
    std::vector<uint8_t> bytes = game::ReplayWriter::HeaderBytes(d.header);
    game::ReplayWriter w;
    for (float delta : d.deltas) w.Frame(delta);
    for (const game::ReplayInput& in : d.inputs)
        w.Input(in.frame, in.channel, d.payload.data() + in.offset, in.size);
    for (const game::ReplayCheckpoint& c : d.checkpoints) w.Checkpoint(c);
    if (d.ended) w.End(d.end);
    std::vector<uint8_t> chunk;
    w.TakeChunk(chunk);
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    return bytes;
}

bool SameCheckpoint(const game::ReplayCheckpoint& a, const game::ReplayCheckpoint& b) {
    return a.frame == b.frame && a.fixedStep == b.fixedStep && a.parts == b.parts &&
           std::memcmp(a.hash, b.hash, sizeof a.hash) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    game::ReplayData d;
    std::string why;
    if (game::ReadReplay(bytes, d, why) != game::ReplayReadResult::ok) return 0;
    game::ReplayData again;
    if (game::ReadReplay(Written(d), again, why) != game::ReplayReadResult::ok) std::abort();
    bool same = again.header.seed == d.header.seed && again.header.files == d.header.files &&
                again.header.settings == d.header.settings &&
                again.header.partNames == d.header.partNames &&
                again.deltas.size() == d.deltas.size() && again.inputs.size() == d.inputs.size() &&
                again.payload == d.payload && again.checkpoints.size() == d.checkpoints.size() &&
                again.ended == d.ended && (!d.ended || SameCheckpoint(again.end, d.end));
    for (size_t i = 0; same && i < d.deltas.size(); ++i)
        same = std::bit_cast<uint32_t>(again.deltas[i]) == std::bit_cast<uint32_t>(d.deltas[i]);
    for (size_t i = 0; same && i < d.checkpoints.size(); ++i)
        same = SameCheckpoint(again.checkpoints[i], d.checkpoints[i]);
    if (!same) std::abort();  // what the game writes it must read back
    return 0;
}
