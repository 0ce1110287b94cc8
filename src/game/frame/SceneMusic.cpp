#include "game/frame/SceneMusic.h"

#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(SceneMusic);

SceneMusic::~SceneMusic() = default;

void SceneMusic::Start() {
    if (platform::World* w = gameObject().world(); w && clip)
        w->System<platform::AudioSystem>().PlayMusic(clip, volume, true);
}

void SceneMusic::OnDestroy() {
    platform::World* w = gameObject().world();
    if (!w || !clip) return;
    platform::AudioSystem& audio = w->System<platform::AudioSystem>();
    if (audio.music() == clip) audio.StopMusic();
}

}  // namespace game
