#pragma once
// The asset catalog: the template object named "GameConf" carries this component, and the
// game manager reads it once at start (content/templates/GameConf.json). All ten sub-records
// always exist (value members); an entry that content leaves out reads as empty.
#include <vector>

#include "game/frame/GameConfRecords.h"
#include "platform/core/Component.h"

namespace game {

class GameConf : public platform::Component {
public:
    ~GameConf() override;
    std::vector<TemplateRef> heroList;  // playable hero templates
    std::vector<TemplateRef> unitList;  // every other unit template (companions by name)
    Bullets bullets;
    I_Effects i_Effects;
    O_Effects o_Effects;
    H_Effects h_Effects;
    Effects effects;
    EffectsItem effectsItem;
    EffectsKeep effectsKeep;
    Buff buff;
    ImageRunes imageRunes;
    Sounds sounds;
    TemplateRef Gold;
    TemplateRef NpcBar;
    TemplateRef NpcShadow;
    TemplateRef TextDamage;
    const platform::AudioClip* AdventureBGM = nullptr;
    const platform::AudioClip* LobbyBGM = nullptr;  // the lobby's own loop
    const platform::AudioClip* WinMusic = nullptr;
    const platform::AudioClip* LoseMusic = nullptr;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("heroList", &GameConf::heroList)
            .Field("unitList", &GameConf::unitList)
            .Field("bullets", &GameConf::bullets)
            .Field("i_Effects", &GameConf::i_Effects)
            .Field("o_Effects", &GameConf::o_Effects)
            .Field("h_Effects", &GameConf::h_Effects)
            .Field("effects", &GameConf::effects)
            .Field("effectsItem", &GameConf::effectsItem)
            .Field("effectsKeep", &GameConf::effectsKeep)
            .Field("buff", &GameConf::buff)
            .Field("imageRunes", &GameConf::imageRunes)
            .Field("sounds", &GameConf::sounds)
            .Field("Gold", &GameConf::Gold)
            .Field("NpcBar", &GameConf::NpcBar)
            .Field("NpcShadow", &GameConf::NpcShadow)
            .Field("TextDamage", &GameConf::TextDamage)
            .Field("AdventureBGM", &GameConf::AdventureBGM)
            .Field("LobbyBGM", &GameConf::LobbyBGM)
            .Field("WinMusic", &GameConf::WinMusic)
            .Field("LoseMusic", &GameConf::LoseMusic);
    }
};

}  // namespace game
