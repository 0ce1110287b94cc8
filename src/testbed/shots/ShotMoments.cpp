#include "testbed/shots/ShotMoments.h"

#include <algorithm>
#include <cmath>

#include "game/ui/TextDamage.h"
#include "game/ui/TextDamageManager.h"
#include "game/ui/UIManager.h"
#include "game/units/GrassItemCtrl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace testbed {

namespace {
// Settled: the end screen's cards are in place a second after it opens; a number has popped
// to its full size after a few frames and has not yet drifted far from its unit.
constexpr int kEndDelayFrames = 60;
constexpr int kCritDelayFrames = 6;
constexpr int kOrdinarySize = 100;    // TextDamageManager::NewText's size of an ordinary hit
constexpr float kBladeHeight = 1.5f;  // world units: the tallest grass tufts

// Whether the screen point at (pixels) lies on the picture of a grass patch of world: inside
// the screen box of the patch's volume from the ground to the blades' tops.
bool OnGrass(platform::World& world, const platform::Camera& cam, platform::Vec3 at) {
    for (platform::GameObject* o : world.objects()) {
        if (!o->activeInHierarchy() || !o->GetComponent<game::GrassItemCtrl>()) continue;
        const platform::BoxCollider* box = o->GetComponent<platform::BoxCollider>();
        if (!box) continue;
        const platform::Node& n = o->transform();
        const platform::Vec3 c = n.position(), s = n.lossyScale();
        const float halfX = std::fabs(box->size.x * s.x) / 2;
        const float halfZ = std::fabs(box->size.z * s.z) / 2;
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        bool behind = false;
        for (int k = 0; k < 8; ++k) {
            const platform::Vec3 corner{c.x + ((k & 1) ? halfX : -halfX),
                                        c.y + ((k & 4) ? kBladeHeight : 0.0f),
                                        c.z + ((k & 2) ? halfZ : -halfZ)};
            const platform::Vec3 p = cam.WorldToScreenPoint(corner);
            behind = behind || p.z <= 0;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Inside by a margin, so most of the number has blades behind it.
        const float inset = (maxX - minX) * 0.08f;
        if (!behind && at.x >= minX + inset && at.x <= maxX - inset && at.y >= minY + inset &&
            at.y <= maxY - inset)
            return true;
    }
    return false;
}
}  // namespace

bool EndScreenShowing() {
    game::UIManager* ui = game::UIManager::Instance();
    game::UIGameOver* over = ui ? ui->gameOverModal.Get() : nullptr;
    platform::GameObject* screen = over ? over->obj.Get() : nullptr;
    return screen && screen->activeInHierarchy();
}

bool GrassCritShowing(platform::World& world) {
    game::TextDamageManager* tm = game::TextDamageManager::Instance();
    platform::Camera* cam = tm ? tm->m_Cam() : nullptr;
    if (!cam) return false;
    for (const platform::Ref<game::TextDamage>& ref : game::TextDamageManager::texts()) {
        const game::TextDamage* t = ref.Get();
        if (!t || t->m_Size <= kOrdinarySize || !t->gameObject().activeInHierarchy()) continue;
        const platform::Node* unit = t->m_Transform.Get();
        if (!unit) continue;
        // The number stands about a unit's height over the unit's feet.
        const platform::Vec3 at = cam->WorldToScreenPoint(unit->position() + platform::Vec3::Up());
        if (at.z <= 0 || at.x < 0 || at.y < 0 ||
            at.x > static_cast<float>(platform::Screen::width()) ||
            at.y > static_cast<float>(platform::Screen::height()))
            continue;
        if (OnGrass(world, *cam, at)) return true;
    }
    return false;
}

ShotMoment FindShotMoment(std::string_view name, platform::World& world) {
    if (name == "end") return {[] { return EndScreenShowing(); }, kEndDelayFrames};
    if (name == "grass-crit")
        return {[&world] { return GrassCritShowing(world); }, kCritDelayFrames};
    return {};
}

bool IsShotMoment(std::string_view name) { return name == "end" || name == "grass-crit"; }

std::string ShotMomentNames() { return "end, grass-crit"; }

}  // namespace testbed
