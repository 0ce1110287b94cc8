/*
 * Moves the unit along a fixed world direction in physics steps until a distance is used up. Init
 * stores the dash and raises start, FixedUpdate advances it, and contact or an animation event can
 * end it early through Stop. With start down, the step and contact callbacks return at once.
 */
#include "game/units/SkillMoveBase.h"

#include "game/units/UnitBace.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace game {

RR_REGISTER_COMPONENT(SkillMoveBase);

namespace {
const bool kEvents =
    platform::AnimationEvents::Register<SkillMoveBase>("ExitMove", &SkillMoveBase::ExitMove);
}

void SkillMoveBase::Awake() { my = GetComponent<UnitBace>(); }

void SkillMoveBase::Init(platform::Vec3 angle_, float stopDis_, float speed_,
                         std::string_view moveAnimator_, bool isBool) {
    angle = angle_;
    stopDis = stopDis_;
    speed = speed_;
    moveAnimator.assign(moveAnimator_);
    start = true;
    if (!moveAnimator.empty())
        if (UnitBace* u = my.Get()) u->PlayAnime(moveAnimator, isBool, isBool);
}

void SkillMoveBase::FixedUpdate() {
    if (!start) return;
    const float dt = platform::Time::fixedDeltaTime();
    // The last step is taken in full: at speed 10 and a 0.02 s step dis grows by 0.2, so a stopDis
    // of 0.5 ends at 0.6.
    dis += speed * dt;
    if (speed > 0) transform().Translate(angle * (speed * dt), platform::Space::World);
    if (dis >= stopDis) Stop();
}

void SkillMoveBase::OnTriggerStay(platform::Collider& other) {
    if (!start) return;
    if (other.gameObject().CompareTag("unit") || other.gameObject().CompareTag("obj")) Stop();
}

void SkillMoveBase::ExitMove() { Stop(); }

void SkillMoveBase::Stop() {
    stopDis = 0;
    speed = 0;
    dis = 0;
    start = false;
}

}  // namespace game
