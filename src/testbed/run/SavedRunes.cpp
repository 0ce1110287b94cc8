#include "testbed/run/SavedRunes.h"

#include "game/runes/RuneNpcList.h"
#include "platform/files/Files.h"

namespace testbed {

int SavedRunes(const std::string& file) {
    std::string text, why;
    game::RuneNpcList l;
    if (file.empty() || !platform::Files::ReadAllText(file, text) ||
        game::RuneNpcList::FromJson(text, l, why) == game::RuneNpcList::ReadResult::bad)
        return 0;
    int n = 0;
    for (int s = 0; s < game::RuneNpcList::kSlots; ++s) n += l.Slot(s).name != game::RuneName::none;
    return n;
}

}  // namespace testbed
