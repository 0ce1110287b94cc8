#pragma once
// A coin a monster throws: it clinks whenever it hits something, and creatEff (called by
// the thrower) bursts it into its effect one unit above and takes it off the field (back to
// the pool, or destroyed when it is not a pooled copy).
#include "game/frame/GameConfRecords.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {
class AudioClip;
}

namespace game {

class Coin : public platform::Component {
public:
    ~Coin() override;

    const platform::AudioClip* CoinsClip = nullptr;
    TemplateRef coinsEff;  // the burst effect
    float count = 0;       // carried only
    float time = 0;        // carried only

    static constexpr float kVolume = 1.202f;

    void creatEff();

    void OnCollisionEnter(platform::Collider& other) override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("CoinsClip", &Coin::CoinsClip)
            .Field("coinsEff", &Coin::coinsEff)
            .Field("count", &Coin::count)
            .Field("time", &Coin::time);
    }

private:
    void Clink();
};

}  // namespace game
