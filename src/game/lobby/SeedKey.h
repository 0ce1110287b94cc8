#pragma once
// One key of the seed keypad: its button runs OnSeedKey, which types `symbol` into the open
// keypad. The key's label is its symbol as the content writes it.
#include <string>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace game {

class SeedKey : public platform::Component {
public:
    std::string symbol;  // one symbol of SeedCode::kAlphabet

    void OnSeedKey();
    void Awake() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("symbol", &SeedKey::symbol);
    }
};

}  // namespace game
