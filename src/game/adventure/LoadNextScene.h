#pragma once
// The portal. Each time it is shown it arms its trigger volume 1.5 s later; the hero
// standing in the armed volume uses it once: in the lobby it starts loading the adventure
// (scene 1); inside the adventure the hero is placed in a random room whose fight starts
// 2 s later. Either way the portal then disarms and hides itself.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class BoxCollider;
class GameObject;
}  // namespace platform

namespace game {

class LoadNextScene : public platform::Component {
public:
    ~LoadNextScene() override;

    platform::Ref<platform::BoxCollider> boxCollider;  // scene data: the trigger volume
    platform::Ref<platform::GameObject> obj;           // scene data: hidden after use

    static constexpr float kArmDelay = 1.5f;

    /// Arms the volume (run 1.5 s after each activation).
    void On();

    void OnEnable() override;
    void OnTriggerStay(platform::Collider& other) override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("boxCollider", &LoadNextScene::boxCollider).Field("obj", &LoadNextScene::obj);
    }
};

}  // namespace game
