#include "game/runes/RuneNpcList.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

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
    if (it == root.end()) {
        padded = true;
        return true;
    }
    if (!it->is_array()) {
        why = std::string("\"") + member + "\" is not an array";
        return false;
    }
    if (it->size() > N) {
        why = std::string("\"") + member + "\" holds " + std::to_string(it->size()) +
              " slots, at most " + std::to_string(N) + " expected";
        return false;
    }
    if (it->size() < N) padded = true;
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        auto n = e.is_object() ? e.find("name") : e.end();
        if (!e.is_object() || n == e.end() || !n->is_number_integer()) {
            why = std::string("\"") + member + "\"[" + std::to_string(i) +
                  "] is not an object with an integer \"name\"";
            return false;
        }
        const auto v = n->get<int64_t>();
        if (v < 0 || v > kRuneKinds) {
            why = std::string("\"") + member + "\"[" + std::to_string(i) + "].name is " +
                  std::to_string(v) + ", not a rune kind (0 to " + std::to_string(kRuneKinds) + ")";
            return false;
        }
        slots[i].name = static_cast<RuneName>(v);
    }
    return true;
}

}  // namespace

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
    out = RuneNpcList{};
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        why = "not valid JSON";
        return ReadResult::bad;
    }
    if (!root.is_object()) {
        why = "not a JSON object";
        return ReadResult::bad;
    }
    bool padded = false;
    if (auto n = root.find("npcName"); n != root.end()) {
        if (!n->is_number_integer()) {
            why = "\"npcName\" is not an integer";
            return ReadResult::bad;
        }
        out.npcName = static_cast<UnitName>(n->get<int32_t>());
    }
    RuneNpcList read;
    read.npcName = out.npcName;
    if (!SlotsFromJson(root, "StartRunes", read.StartRunes, padded, why) ||
        !SlotsFromJson(root, "MiddleRunes", read.MiddleRunes, padded, why) ||
        !SlotsFromJson(root, "LaterRunes", read.LaterRunes, padded, why)) {
        out = RuneNpcList{};
        return ReadResult::bad;
    }
    out = read;
    return padded ? ReadResult::padded : ReadResult::ok;
}

}  // namespace game
