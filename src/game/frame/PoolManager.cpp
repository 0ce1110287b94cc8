/*
 * Recycles scene objects through lists keyed by name. PushObj parks an object under its group and
 * appends it to its list; GetObj takes the front entry through TakeReturned and instantiates the
 * template only when that yields nothing. The lists live as long as the process while the parked
 * objects live in a scene, so both directions test the root handle before they rely on stored
 * entries.
 */
#include "game/frame/PoolManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace game {

PoolManager& PoolManager::Instance() {
    static PoolManager instance;
    return instance;
}

platform::Node* PoolManager::TakeReturned(const std::string& key) {
    // A root that reads as null took its parked children with it, so all lists are dropped at once
    // instead of being searched entry by entry.
    if (!poolDataDic.empty() && !poolObj) poolDataDic.clear();
    auto it = poolDataDic.find(key);
    if (it == poolDataDic.end()) return nullptr;
    auto& list = it->second;
    platform::Node* node = nullptr;
    // An entry whose object was destroyed on its own (not by a scene load) is dropped
    // rather than handed out.
    while (!list.empty() && !node) {
        // The pointer is read before the erase destroys its handle. With {destroyed, A, B} the
        // loop runs twice, hands out A and leaves {B}.
        node = list.front().Get();
        list.erase(list.begin());
    }
    if (node) node->SetParent(nullptr, true);
    return node;
}

platform::Node* PoolManager::GetObj(const platform::GameObject& prefab) {
    const std::string& key = prefab.name();
    platform::Node* node = TakeReturned(key);
    if (!node) {
        platform::GameObject* obj = platform::World::Current().Instantiate(prefab);
        // PushObj files by object name, so the copy must carry the template's exact name to come
        // back to the list this lookup uses.
        obj->SetName(key);
        node = &obj->transform();
    }
    // PushObj leaves the active state alone, so a returned object may still be on; only an
    // inactive one is switched.
    if (!node->gameObject().activeSelf()) node->gameObject().SetActive(true);
    return node;
}

platform::Node* PoolManager::GetObj(const platform::GameObject& prefab, platform::Vec3 position,
                                    platform::Quat rotation) {
    const std::string& key = prefab.name();
    platform::Node* node = TakeReturned(key);
    if (!node) {
        platform::GameObject* obj =
            platform::World::Current().Instantiate(prefab, position, rotation);
        obj->SetName(key);
        node = &obj->transform();
    } else {
        // Only a reused object needs this, since Instantiate has already placed a new one. It must
        // stay ahead of SetActive below.
        node->SetPosition(position);
        node->SetRotation(rotation);
        node->SetLocalScale(prefab.transform().localScale());
    }
    if (!node->gameObject().activeSelf()) node->gameObject().SetActive(true);
    return node;
}

void PoolManager::PushObj(platform::Node* node) {
    if (!node) return;
    if (!poolObj) {
        platform::GameObject* root = platform::World::Current().CreateObject("poolObj");
        root->transform().SetPosition(defultPos);
        poolObj = &root->transform();
        // Entries from before the new root are stale. They have to go before the push below, or
        // the node being returned would be forgotten with them.
        if (!poolDataDic.empty()) poolDataDic.clear();
    }
    const std::string& key = node->gameObject().name();
    poolDataDic[key].push_back(node);

    platform::Node* group = nullptr;
    // Groups are found by name among the root's children, and a missing one is made on the first
    // return of that name.
    for (platform::Node* child : poolObj->children())
        if (child->gameObject().name() == key) {
            group = child;
            break;
        }
    if (!group) {
        platform::GameObject* g = platform::World::Current().CreateObject(key);
        g->transform().SetPosition(defultPos);
        g->transform().SetParent(poolObj.Get(), true);
        group = &g->transform();
    }
    node->SetParent(group, true);
    node->SetPosition(defultPos);
}

// Objects already parked are no longer handed out afterwards, so the next GetObj of their name
// makes a new copy.
void PoolManager::Clear() { poolDataDic.clear(); }

}  // namespace game
