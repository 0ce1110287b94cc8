#pragma once
// A 64-bit running hash of simulation state, for replay checkpoints: values go in by their
// exact bits (a float that differs in its last bit changes the hash), in the order the
// caller walks its state. Deterministic on every machine; allocates nothing.
#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/math/Vec3.h"

namespace platform {

class StateHash {
public:
    void Add(uint64_t v) {
        // FNV-1a over the eight bytes, little end first, so the hash is the same everywhere.
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xffu;
            h_ *= 0x100000001b3ull;
        }
    }
    void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 0)); }
    void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
    void Add(Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(std::string_view s) {
        Add(static_cast<uint64_t>(s.size()));
        for (char c : s) {
            h_ ^= static_cast<unsigned char>(c);
            h_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace platform
