/*
 * Converts a rune loadout to its JSON text and back, and maps one running slot index onto the
 * three stage arrays. ToJson hands each stage to SlotsToJson. FromJson parses the text, checks the
 * root and npcName, then reads the stages in turn with SlotsFromJson into a local loadout, which
 * reaches the caller only when all three succeed. Numbers pass through IntIn before they are cast
 * to an enum. A short or missing stage is tolerated and reported as padded; the first error ends
 * the reading with a reason.
 */
#include "game/runes/RuneNpcList.h"

#include <cstdint>

#include "game/frame/GameEnums.h"
#include "platform/content/Json.h"
#include "platform/content/JsonText.h"

namespace game {
namespace {

using Json = platform::Json;

/// The whole number j when it lies in lo..hi; false for any other value (no wrap-around).
bool IntIn(const Json& j, long long lo, long long hi, long long& out) {
    // Tested first because an unsigned number also counts as an integer in the next test, where
    // one beyond the signed range would turn negative. The cast of hi needs hi >= 0, which both
    // callers keep.
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi)) return false;
        out = static_cast<long long>(u);
    } else if (j.is_number_integer()) {
        out = j.get<long long>();
    } else {
        return false;
    }
    return out >= lo && out <= hi;
}

template <size_t N>
Json SlotsToJson(const std::array<RuneNpc, N>& slots) {
    Json a = Json::array();
    for (const RuneNpc& s : slots) a.push_back(Json{{"name", static_cast<int>(s.name)}});
    return a;
}

// Reads one stage; false with why set when the member is not a list of rune slots.
template <size_t N>
bool SlotsFromJson(const Json& root, const char* member, std::array<RuneNpc, N>& slots,
                   bool& padded, std::string& why) {
    auto it = root.find(member);
    // A missing stage is no error: its slots keep their defaults, and padded is only ever raised
    // here, so one flag serves all three calls.
    if (it == root.end()) {
        padded = true;
        return true;
    }
    if (!it->is_array()) {
        why = std::string("\"") + member + "\" is not an array";
        return false;
    }
    // Refused before the loop, so slots[i] below stays within the N entries.
    if (it->size() > N) {
        why = std::string("\"") + member + "\" holds " + std::to_string(it->size()) +
              " slots, at most " + std::to_string(N) + " expected";
        return false;
    }
    if (it->size() < N) padded = true;
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        // find is called on objects only; for anything else n is just a placeholder, and the order
        // of the tests below keeps it from being dereferenced.
        auto n = e.is_object() ? e.find("name") : e.end();
        if (!e.is_object() || n == e.end() || !n->is_number_integer()) {
            why = std::string("\"") + member + "\"[" + std::to_string(i) +
                  "] is not an object with an integer \"name\"";
            return false;
        }
        long long v = 0;
        if (!IntIn(*n, 0, kRuneKinds, v)) {
            why = std::string("\"") + member + "\"[" + std::to_string(i) + "].name is " +
                  n->dump() + ", not a rune kind (0 to " + std::to_string(kRuneKinds) + ")";
            return false;
        }
        slots[i].name = static_cast<RuneName>(v);
    }
    return true;
}

}  // namespace

// The index must be 0..9, as nothing checks it. For example 1 is StartRunes[1], 4 is
// MiddleRunes[2] and 9 is LaterRunes[4].
RuneNpc& RuneNpcList::Slot(int s) {
    return s < 2 ? StartRunes[s] : s < 5 ? MiddleRunes[s - 2] : LaterRunes[s - 5];
}

const RuneNpc& RuneNpcList::Slot(int s) const { return const_cast<RuneNpcList*>(this)->Slot(s); }

std::string RuneNpcList::ToJson() const {
    Json root;
    root["npcName"] = static_cast<int>(npcName);
    root["StartRunes"] = SlotsToJson(StartRunes);
    root["MiddleRunes"] = SlotsToJson(MiddleRunes);
    root["LaterRunes"] = SlotsToJson(LaterRunes);
    return root.dump(4);
}

RuneNpcList::ReadResult RuneNpcList::FromJson(const std::string& text, RuneNpcList& out,
                                              std::string& why) {
    // Reset first, so the early bad returns already leave a new loadout in out.
    out = RuneNpcList{};
    Json root;
    try {
        root = platform::JsonText::Parse(text);
    } catch (const platform::JsonTextError& e) {
        why = "not valid JSON (" + e.reason() + ")";
        return ReadResult::bad;
    }
    if (!root.is_object()) {
        why = "not a JSON object";
        return ReadResult::bad;
    }
    bool padded = false;
    if (auto n = root.find("npcName"); n != root.end()) {
        long long v = 0;
        // An integer that fits but has no entry in the unit names is refused too. A file without
        // npcName keeps the default and does not count as padded.
        if (!n->is_number_integer() || !IntIn(*n, INT32_MIN, INT32_MAX, v) ||
            !platform::EnumName(static_cast<UnitName>(v))) {
            why = "\"npcName\" is " + n->dump() + ", not a unit name number";
            return ReadResult::bad;
        }
        out.npcName = static_cast<UnitName>(v);
    }
    RuneNpcList read;
    read.npcName = out.npcName;
    if (!SlotsFromJson(root, "StartRunes", read.StartRunes, padded, why) ||
        !SlotsFromJson(root, "MiddleRunes", read.MiddleRunes, padded, why) ||
        !SlotsFromJson(root, "LaterRunes", read.LaterRunes, padded, why)) {
        // npcName was stored in out above, so it has to be undone here.
        out = RuneNpcList{};
        return ReadResult::bad;
    }
    out = read;
    return padded ? ReadResult::padded : ReadResult::ok;
}

}  // namespace game
