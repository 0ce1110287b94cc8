/*
 * Turns contact with a spike into timed damage, with the parent's ItemGroup as the shared record
 * of which colliders are on hold.
 */
#include "game/adventure/SticksItemCtrl.h"

#include "game/adventure/ItemGroup.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"

namespace game {

RR_REGISTER_COMPONENT_NO_FIELDS(SticksItemCtrl);

SticksItemCtrl::~SticksItemCtrl() = default;

void SticksItemCtrl::Awake() {
    if (platform::Node* p = transform().parent())
        itemGroup = p->gameObject().GetComponent<ItemGroup>();
}

void SticksItemCtrl::OnTriggerStay(platform::Collider& other) {
    ItemGroup* g = itemGroup.Get();
    if (!g || g->Contains(&other) || !ItemGroup::IsUnit(&other)) return;
    // Until this hold ends, stay calls from this spike or its siblings find the collider in the
    // group and return above.
    g->Hold(&other, kCoolDown);
    if (auto* u = other.gameObject().GetComponentInParent<UnitBace>())
        u->TakeDamage(kDamage, nullptr, DamageType::no);
}

}  // namespace game
