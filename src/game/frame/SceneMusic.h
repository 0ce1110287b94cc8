#pragma once
// The music of a scene: a scene object carrying this component plays `clip` on the world's
// music track, looping, from the scene's first frame, at the player's Music level (the
// settings' slider scales the track as it plays). The track stops with the scene: the
// object goes with the scene load, unless another scene's music has taken the track by
// then. The adventure (scene 1) plays "AdventureBGM" this way; the end screen's win and
// lose music are one-shot sounds of their own.
#include "platform/audio/AudioClip.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace game {

class SceneMusic : public platform::Component {
public:
    ~SceneMusic() override;

    const platform::AudioClip* clip = nullptr;  // none: the scene plays no music
    float volume = 1.0f;                        // 0..1, under the player's Music level

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("clip", &SceneMusic::clip).Field("volume", &SceneMusic::volume);
    }

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
