#include "game/units/TimedPoolReturn.h"

#include "game/frame/PoolManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(TimedPoolReturn);

namespace {
constexpr const char* kReturn = "Return";
}  // namespace

void TimedPoolReturn::OnEnable() {
    // Scheduled calls outlive deactivation: a timer left from the last use must not cut
    // this one short.
    CancelInvoke(kReturn);
    Invoke(kReturn, seconds > 0 ? seconds : 0, &TimedPoolReturn::Return);
}

void TimedPoolReturn::Return() {
    CancelInvoke(kReturn);
    platform::GameObject& o = gameObject();
    if (!o.activeSelf() || o.isDestroying()) return;
    o.SetActive(false);
    PoolManager::Instance().PushObj(&transform());
}

void TimedPoolReturn::ReturnOrDestroy(platform::GameObject& o) {
    if (TimedPoolReturn* r = o.GetComponent<TimedPoolReturn>())
        r->Return();
    else
        platform::World::Current().Destroy(&o);
}

}  // namespace game
