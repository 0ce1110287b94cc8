#pragma once
// Taking a unit from the pool and standing it on a spawn point, as the test stages do.
#include "game/frame/GameConfRecords.h"

namespace platform {
class Node;
}

namespace game {

class UnitBace;

/// A unit of the template from the pool, placed at `at`'s position and rotation. nullptr
/// when the template or the spawn point is missing, or the template carries no unit. The
/// unit is not initialised nor put on a side.
UnitBace* TakeUnitAt(const TemplateRef& unitTemplate, platform::Node* at);

}  // namespace game
