#pragma once
// Which layers' colliders may pair: one bit for every pair of layers 0..31, all of them on
// until a scene or the game turns one off. Layers outside 0..31 always pair.
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {

class LayerMatrix {
public:
    static constexpr uint32_t kAll = 0xFFFFFFFFu;

    LayerMatrix() { std::fill(std::begin(rows_), std::end(rows_), kAll); }

    bool Pairs(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return (rows_[a] >> b) & 1u;
    }
    /// Whether layers a and b (both 0..31; any other pair is left alone) may pair. True when
    /// that changed the matrix.
    bool Set(int a, int b, bool pair) {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
        const uint32_t before = rows_[a];
        if (pair) {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        } else {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        }
        return rows_[a] != before;
    }
    /// Every layer pairs with every layer again. True when some pair had been off.
    bool Reset() {
        bool changed = false;
        for (uint32_t& row : rows_) {
            changed |= row != kAll;
            row = kAll;
        }
        return changed;
    }

private:
    uint32_t rows_[32];  // bit b of rows_[a]: layers a and b may pair
};

}  // namespace platform
