#include "game/adventure/ItemGroup.h"

#include <algorithm>
#include <limits>

#include "game/frame/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace game {

RR_REGISTER_COMPONENT_NO_FIELDS(ItemGroup);
RR_REGISTER_COMPONENT_NO_FIELDS(WarpPointGroup);

ItemGroup::~ItemGroup() = default;
WarpPointGroup::~WarpPointGroup() = default;

void ItemGroup::Awake() {
    // A busy group holds every unit of a fight at once; keep the list off the heap then.
    executedList.reserve(kReserved);
    releaseAt_.reserve(kReserved);
}

void ItemGroup::Hold(platform::Collider* c, float seconds) {
    executedList.emplace_back(c);
    // Entries pushed straight into executedList have no time yet, so they are padded with infinity
    // first. With two such entries, the list grows to 3, the times to 2, and the push below lands
    // on index 2.
    releaseAt_.resize(executedList.size() - 1, std::numeric_limits<double>::infinity());
    releaseAt_.push_back(platform::World::Current().clock().time + seconds);
}

void ItemGroup::Update() {
    const double now = platform::World::Current().clock().time;
    // Entries added straight to executedList (no release time) stay until removed.
    releaseAt_.resize(executedList.size(), std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < executedList.size();)
        if (now >= releaseAt_[i]) {
            // The next entry slides into index i, so i advances only when nothing was erased.
            executedList.erase(executedList.begin() + static_cast<std::ptrdiff_t>(i));
            releaseAt_.erase(releaseAt_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
}

bool ItemGroup::Contains(const platform::Collider* c) const {
    for (const auto& r : executedList)
        if (r.Get() == c) return true;
    return false;
}

void ItemGroup::Remove(const platform::Ref<platform::Collider>& c) {
    for (size_t i = 0; i < executedList.size(); ++i)
        if (executedList[i].handle() == c.handle()) {
            executedList.erase(executedList.begin() + static_cast<std::ptrdiff_t>(i));
            // An entry added directly may not have its release time until the next Update or Hold,
            // hence the range check.
            if (i < releaseAt_.size())
                releaseAt_.erase(releaseAt_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

bool ItemGroup::IsUnit(const platform::Collider* c) {
    GameManager* gm = GameManager::Instance();
    return gm && (IsOnSide(gm->enemyList, c) || IsOnSide(gm->friendsList, c));
}

}  // namespace game
