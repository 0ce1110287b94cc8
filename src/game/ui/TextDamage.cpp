/*
 * Caches the number's own node and optional animator, so TextDamageManager can return it to the
 * pool and replay its animation.
 */
#include "game/ui/TextDamage.h"

#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace game {

RR_REGISTER_COMPONENT(TextDamage);

TextDamage::~TextDamage() = default;

void TextDamage::Awake() {
    trs = &transform();
    ani = GetComponent<platform::Animator>();
}

}  // namespace game
