// A rune save (Rune<hero>.json): read as the rune manager reads it. A loadout that reads must
// write out a text that reads back as the same loadout.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "game/runes/RuneNpcList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::RuneNpcList list;
    std::string why;
    if (game::RuneNpcList::FromJson(fuzz::Text(data, size), list, why) ==
        game::RuneNpcList::ReadResult::bad)
        return 0;
    const std::string text = list.ToJson();
    game::RuneNpcList again;
    if (game::RuneNpcList::FromJson(text, again, why) != game::RuneNpcList::ReadResult::ok ||
        again.ToJson() != text)
        std::abort();  // what the game writes it must read back
    return 0;
}
