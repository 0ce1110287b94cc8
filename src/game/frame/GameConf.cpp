#include "game/frame/GameConf.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

// Out of line so the type's vtable (and with it the registration below) lives in this file.
GameConf::~GameConf() = default;

RR_REGISTER_COMPONENT(GameConf);
}  // namespace game
