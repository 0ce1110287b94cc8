#include "game/replay/ReplayFile.h"

#include <bit>
#include <cstring>

namespace game {

namespace {

constexpr char kMagic[8] = {'R', 'I', 'F', 'T', 'R', 'P', 'L', 'Y'};
// A header or chunk longer than this is garbage, not a replay (a run's chunk is kilobytes).
constexpr uint32_t kMaxBlock = 64u * 1024u * 1024u;
// More frames than this (three days at 60 a second) is a damaged count, not a run.
constexpr size_t kMaxFrames = size_t{1} << 24;

uint32_t Fnv32(const uint8_t* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

void PutU32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& v, uint64_t x) {
    for (int i = 0; i < 8; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void PutText(std::vector<uint8_t>& v, const std::string& s) {
    PutU32(v, static_cast<uint32_t>(s.size()));
    v.insert(v.end(), s.begin(), s.end());
}

// Reads little-endian values from a span; every read checks the span's end.
struct Cursor {
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    bool Has(size_t k) const { return n - at >= k; }
    bool U8(uint8_t& x) {
        if (!Has(1)) return false;
        x = p[at++];
        return true;
    }
    bool U32(uint32_t& x) {
        if (!Has(4)) return false;
        x = 0;
        for (int i = 0; i < 4; ++i) x |= static_cast<uint32_t>(p[at + i]) << (8 * i);
        at += 4;
        return true;
    }
    bool U64(uint64_t& x) {
        if (!Has(8)) return false;
        x = 0;
        for (int i = 0; i < 8; ++i) x |= static_cast<uint64_t>(p[at + i]) << (8 * i);
        at += 8;
        return true;
    }
    bool Text(std::string& s) {
        uint32_t len = 0;
        if (!U32(len) || !Has(len)) return false;
        s.assign(reinterpret_cast<const char*>(p + at), len);
        at += len;
        return true;
    }
};

bool ReadHeader(Cursor c, ReplayHeader& h, std::string& why) {
    uint32_t sim = 0, parts = 0, settings = 0, files = 0;
    if (!c.U32(sim) || !c.Text(h.contentHash) || !c.Text(h.buildId) || !c.U64(h.seed) ||
        !c.U32(h.checkEvery) || !c.U32(parts) || parts > kReplayMaxParts) {
        why = "the header is cut short or malformed";
        return false;
    }
    h.simVersion = static_cast<int>(sim);
    h.partNames.resize(parts);
    for (std::string& name : h.partNames)
        if (!c.Text(name)) {
            why = "the header's part names are cut short";
            return false;
        }
    if (!c.U32(settings) || settings > c.n) {
        why = "the header's settings are cut short";
        return false;
    }
    h.settings.resize(settings);
    for (auto& [k, v] : h.settings)
        if (!c.Text(k) || !c.Text(v)) {
            why = "the header's settings are cut short";
            return false;
        }
    if (!c.U32(files) || files > c.n) {
        why = "the header's start files are cut short";
        return false;
    }
    h.files.resize(files);
    for (auto& [k, v] : h.files)
        if (!c.Text(k) || !c.Text(v)) {
            why = "the header's start files are cut short";
            return false;
        }
    if (c.at != c.n) {
        why = "the header has bytes after its last field";
        return false;
    }
    return true;
}

bool ReadHashes(Cursor& c, ReplayCheckpoint& k) {
    uint8_t parts = 0;
    if (!c.U8(parts) || parts > kReplayMaxParts) return false;
    k.parts = parts;
    for (int i = 0; i < parts; ++i)
        if (!c.U64(k.hash[i])) return false;
    return true;
}

bool ReadChunk(Cursor c, ReplayData& d, std::string& why) {
    while (c.at < c.n) {
        uint8_t tag = 0;
        c.U8(tag);
        bool ok = true;
        switch (tag) {
            case 'D': {
                uint32_t bits = 0, frames = 0;
                ok = c.U32(bits) && c.U32(frames) && frames <= kMaxFrames - d.deltas.size();
                if (ok) d.deltas.insert(d.deltas.end(), frames, std::bit_cast<float>(bits));
                break;
            }
            case 'I': {
                ReplayInput in;
                ok = c.U32(in.frame) && c.U8(in.channel) && c.U8(in.size) && c.Has(in.size);
                if (ok) {
                    in.offset = static_cast<uint32_t>(d.payload.size());
                    d.payload.insert(d.payload.end(), c.p + c.at, c.p + c.at + in.size);
                    c.at += in.size;
                    d.inputs.push_back(in);
                }
                break;
            }
            case 'H': {
                ReplayCheckpoint k;
                ok = c.U32(k.frame) && c.U32(k.fixedStep) && ReadHashes(c, k);
                if (ok) d.checkpoints.push_back(k);
                break;
            }
            case 'E': {
                ReplayCheckpoint k;
                ok = c.U32(k.frame) && ReadHashes(c, k);
                if (ok) {
                    d.ended = true;
                    d.end = k;
                }
                break;
            }
            default: ok = false;
        }
        if (!ok) {
            why = "a record (tag " + std::to_string(tag) + ") is malformed";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ReplayHeader::Setting(const std::string& name, const std::string& otherwise) const {
    for (const auto& [k, v] : settings)
        if (k == name) return v;
    return otherwise;
}

ReplayWriter::ReplayWriter(size_t reserve) { records_.reserve(reserve); }

std::vector<uint8_t> ReplayWriter::HeaderBytes(const ReplayHeader& h) {
    std::vector<uint8_t> body;
    PutU32(body, static_cast<uint32_t>(h.simVersion));
    PutText(body, h.contentHash);
    PutText(body, h.buildId);
    PutU64(body, h.seed);
    PutU32(body, h.checkEvery);
    PutU32(body, static_cast<uint32_t>(h.partNames.size()));
    for (const std::string& n : h.partNames) PutText(body, n);
    PutU32(body, static_cast<uint32_t>(h.settings.size()));
    for (const auto& [k, v] : h.settings) {
        PutText(body, k);
        PutText(body, v);
    }
    PutU32(body, static_cast<uint32_t>(h.files.size()));
    for (const auto& [k, v] : h.files) {
        PutText(body, k);
        PutText(body, v);
    }
    std::vector<uint8_t> out(kMagic, kMagic + 8);
    PutU32(out, kReplayFormatVersion);
    PutU32(out, static_cast<uint32_t>(body.size()));
    PutU32(out, Fnv32(body.data(), body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void ReplayWriter::Put32(uint32_t v) {
    for (int i = 0; i < 4; ++i) records_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ReplayWriter::Put64(uint64_t v) {
    for (int i = 0; i < 8; ++i) records_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ReplayWriter::CloseRun() {
    if (runFrames_ == 0) return;
    Put8('D');
    Put32(runBits_);
    Put32(runFrames_);
    runFrames_ = 0;
}

void ReplayWriter::Frame(float delta) {
    const uint32_t bits = std::bit_cast<uint32_t>(delta);
    if (runFrames_ > 0 && bits != runBits_) CloseRun();
    runBits_ = bits;
    ++runFrames_;
}

void ReplayWriter::Input(uint32_t frame, uint8_t channel, const uint8_t* bytes, uint8_t size) {
    Put8('I');
    Put32(frame);
    Put8(channel);
    Put8(size);
    for (uint8_t i = 0; i < size; ++i) Put8(bytes[i]);
}

void ReplayWriter::Checkpoint(const ReplayCheckpoint& c) {
    Put8('H');
    Put32(c.frame);
    Put32(c.fixedStep);
    Put8(static_cast<uint8_t>(c.parts));
    for (int i = 0; i < c.parts; ++i) Put64(c.hash[i]);
}

void ReplayWriter::End(const ReplayCheckpoint& c) {
    CloseRun();
    Put8('E');
    Put32(c.frame);
    Put8(static_cast<uint8_t>(c.parts));
    for (int i = 0; i < c.parts; ++i) Put64(c.hash[i]);
}

void ReplayWriter::TakeChunk(std::vector<uint8_t>& out) {
    CloseRun();
    out.clear();
    if (records_.empty()) return;
    const uint32_t len = static_cast<uint32_t>(records_.size());
    const uint32_t sum = Fnv32(records_.data(), records_.size());
    for (uint32_t v : {len, sum})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    out.insert(out.end(), records_.begin(), records_.end());
    records_.clear();
}

ReplayReadResult ReadReplay(const std::vector<uint8_t>& bytes, ReplayData& d, std::string& why) {
    d = ReplayData{};
    Cursor c{bytes.data(), bytes.size()};
    uint32_t version = 0, len = 0, sum = 0;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
        why = "not a replay file (no RIFTRPLY at its start)";
        return ReplayReadResult::bad;
    }
    c.at = 8;
    if (!c.U32(version) || !c.U32(len) || !c.U32(sum) || len > kMaxBlock || !c.Has(len)) {
        why = "the header is cut short";
        return ReplayReadResult::bad;
    }
    if (version != kReplayFormatVersion) {
        why = "file format version " + std::to_string(version) + ", this build reads " +
              std::to_string(kReplayFormatVersion);
        return ReplayReadResult::bad;
    }
    if (Fnv32(bytes.data() + c.at, len) != sum) {
        why = "the header's checksum does not match";
        return ReplayReadResult::bad;
    }
    if (!ReadHeader(Cursor{bytes.data() + c.at, len}, d.header, why)) return ReplayReadResult::bad;
    c.at += len;
    while (c.at < c.n) {
        uint32_t clen = 0, csum = 0;
        const size_t start = c.at;
        if (!c.U32(clen) || !c.U32(csum) || clen > kMaxBlock || !c.Has(clen) ||
            Fnv32(bytes.data() + c.at, clen) != csum) {
            // A crash in the middle of the last write: the run up to the previous chunk.
            d.tornTail = true;
            c.at = start;
            break;
        }
        if (!ReadChunk(Cursor{bytes.data() + c.at, clen}, d, why)) {
            why = "chunk at byte " + std::to_string(start) + ": " + why;
            return ReplayReadResult::bad;
        }
        c.at += clen;
    }
    return ReplayReadResult::ok;
}

}  // namespace game
