#include "testbed/camera/CameraFrameProbe.h"

#include <string>
#include <vector>

#include "game/adventure/AdModeManager.h"
#include "game/control/FollowPlayerAdventureScene.h"
#include "game/control/PlayerManager.h"
#include "game/control/SafeFrame.h"
#include "game/units/UnitBace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "testbed/adventure/AdventureRun.h"

namespace testbed {

namespace {

bool OnScreen(const platform::Camera& cam, platform::Vec3 p) {
    const platform::Vec3 s = cam.WorldToScreenPoint(p);
    return s.z > 0 && s.x >= 0 && s.y >= 0 &&
           s.x <= static_cast<float>(platform::Screen::width()) &&
           s.y <= static_cast<float>(platform::Screen::height());
}

// What the frame keeps clear of, named here rather than read from the camera, so that a
// camera that forgets an element fails the check: the skill cluster, the auto buttons, the
// pause button, the rune bar and the banner (with the tip box in its place).
const std::vector<std::string> kHud = {"Handle (1)", "Handle (2)",  "Handle (3)",  "Handle (4)",
                                       "Handle (5)", "AutoButtons", "PauseButton", "RuneInBattle",
                                       "WaveBanner", "Tips"};

struct ScreenSize {
    int width = platform::Screen::width(), height = platform::Screen::height();
    float uiScale = platform::Canvas::userScale();
    ~ScreenSize() {
        platform::Screen::SetSize(width, height);
        platform::Canvas::SetUserScale(uiScale);
    }
};

}  // namespace

CameraFrameResult ProbeCameraFrame(const CameraFrameOptions& o) {
    const ScreenSize restore;
    platform::Screen::SetSize(o.width, o.height);
    platform::Canvas::SetUserScale(o.uiScale);
    platform::World world;
    // Drawn, as in a window: the camera frames only a world somebody watches.
    platform::HeadlessDriver driver(world, o.seed, 1.0f / 60.0f,
                                    platform::HeadlessDriver::Drawing::Done);
    game::SetupAdventure(world);
    CameraFrameResult r;
    game::SafeFrame safe;
    safe.keepClear = kHud;
    driver.Until(
        [&] {
            game::AdModeManager* ad = game::AdModeManager::Instance();
            if (!ad) return false;
            const game::QuestStatus s = ad->QuestStatus();
            if (s == game::QuestStatus::clear || s == game::QuestStatus::over) return true;
            // Fights started less the one going on: the rooms left behind cleared.
            r.roomsCleared = s == game::QuestStatus::battle ? ad->roomLvTotal - 1 : ad->roomLvTotal;
            if (r.roomsCleared >= o.maxRooms) return true;
            if (s != game::QuestStatus::battle) return false;
            game::PlayerManager* pm = game::PlayerManager::Instance();
            game::UnitBace* hero = pm ? pm->Hero() : nullptr;
            platform::Camera* cam = platform::Camera::main();
            auto* follow = cam ? cam->GetComponent<game::FollowPlayerAdventureScene>() : nullptr;
            if (!hero || !follow) return false;
            ++r.fightFrames;
            platform::Vec3 points[game::FollowPlayerAdventureScene::kFramePoints];
            const int n = game::FollowPlayerAdventureScene::FramePoints(*hero, points);
            const platform::Rect frame = safe.Current(world);
            bool inside = true;
            for (int i = 0; i < n && inside; ++i) {
                const platform::Vec3 p = cam->WorldToScreenPoint(points[i]);
                inside = p.z > 0 && frame.Contains({p.x, p.y});
            }
            r.heroInFrame += inside;
            if (game::UnitBace* t = pm->Target()) {
                ++r.targetFrames;
                r.targetShown += OnScreen(*cam, t->transform().position());
            }
            return false;
        },
        o.maxSeconds);
    return r;
}

}  // namespace testbed
