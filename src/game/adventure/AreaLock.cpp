#include "game/adventure/AreaLock.h"

#include "game/replay/ReplayInputs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"

namespace game {

RR_REGISTER_COMPONENT(AreaLock);

namespace {
void Widen(platform::Node& piece, platform::Vec3 grow, platform::Vec3 shift) {
    if (auto* b = piece.gameObject().GetComponent<platform::BoxCollider>()) {
        // Shifting the centre by half the growth keeps one face still: size z 4 at centre 0 spans
        // -2 to 2, and size 5 at centre -0.5 spans -3 to 2.
        b->size += grow;
        b->center += shift;
    }
    if (auto* o = piece.gameObject().GetComponent<platform::NavMeshObstacle>()) {
        o->size += grow;
        o->center += shift;
    }
}
}  // namespace

AreaLock::~AreaLock() = default;

void AreaLock::Update() {
    if (ReplayInputs::Poll(InputChannel::debugKey,
                           platform::Input::GetKeyDown(platform::Key::F9) ? 1 : 0) != 0)
        Try();
}

void AreaLock::Try() {
    for (auto& g : HorizontalGroupObjectList)
        if (platform::Node* group = g.Get())
            for (platform::Node* piece : group->children()) Widen(*piece, {0, 0, 1}, {0, 0, -0.5f});
    for (auto& p : VetircalObjectList)
        if (platform::Node* piece = p.Get()) Widen(*piece, {1, 0, 0}, {0.5f, 0, 0});
}

}  // namespace game
