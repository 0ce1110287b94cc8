#pragma once
// The object pool: free lists of returned objects keyed by template (object) name.
//
// Pooled objects are identified only by their object name: every object the pool makes is
// named after its template, and a returned object is filed under its name. Returned objects
// hang under a root scene object "poolObj" (one group child per name) at defultPos, below
// the playing field. The root is an ordinary scene object: a scene load destroys it with
// every pooled object, and the next GetObj/PushObj notices and starts with empty lists.
//
// Ownership: an object handed out by GetObj belongs to the caller until it is pushed back.
// PushObj neither deactivates nor checks for double returns (callers guard both).
#include <map>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {
class GameObject;
class Node;
}  // namespace platform

namespace game {

class PoolManager {
public:
    /// The process-wide pool, created on first use with no root and no lists.
    static PoolManager& Instance();

    /// A ready, active, parentless object made from the template: the oldest returned one
    /// of that name (at defultPos, keeping the rotation it had when returned), or a new
    /// instance at the template's placement. Instantiates in the current world.
    platform::Node* GetObj(const platform::GameObject& prefab);
    /// The same, placed at position and rotation (with the template's own scale) before it
    /// is switched on, so a fresh copy wakes where it is wanted and a returned one leaves
    /// nothing of its last use in its placement.
    platform::Node* GetObj(const platform::GameObject& prefab, platform::Vec3 position,
                           platform::Quat rotation);
    /// Takes an object back under its object name (oldest first).
    void PushObj(platform::Node* node);
    /// Forgets every free list; the objects themselves stay where they are.
    void Clear();

    platform::Ref<platform::Node> poolObj;
    const platform::Vec3 defultPos{0, -50, 0};
    /// Vectors rather than deques: taking from the front moves a few handles but, once a
    /// list has grown to its fight size, never allocates again.
    std::map<std::string, std::vector<platform::Ref<platform::Node>>, std::less<>> poolDataDic;

private:
    PoolManager() = default;
    // The oldest returned object filed under key, unparented (still inactive); nullptr when
    // none is left.
    platform::Node* TakeReturned(const std::string& key);
};

}  // namespace game
