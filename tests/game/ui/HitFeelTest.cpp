// The weight of a hit: its tier, the hit-stop it asks of the window, the impact sound where
// it lands and the bounded shake of big hits, with the shake's off switch; nothing of it for
// hits the hero has no part in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/frame/Settings.h"
#include "game/support/AiTestWorld.h"
#include "game/ui/HitFeel.h"
#include "game/units/UnitBace.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Application.h"

namespace {

struct HitWorld {
    HitWorld() {
        w.f.world().System<platform::AudioSystem>().SetBackend(silent);
        feel = w.f.world().CreateObject("HitFeel")->AddComponent<game::HitFeel>();
        feel->impact = clip.get();
        hero = w.Unit({0, 0, 0}, w.Friends());
        monster = w.Unit({0, 0, 2}, w.Enemies());
        other = w.Unit({5, 0, 0}, w.Friends());
        w.pm->SetHero(hero);
        monster->hpMax = 100;
        hero->hpMax = 100;
        while (platform::Application::TakeHitStop(1)) {}
    }
    ~HitWorld() {
        while (platform::Application::TakeHitStop(1)) {}
        game::Settings::Current() = game::GameSettings{};
    }
    ai_test::AiTestWorld w;
    std::shared_ptr<platform::SilentAudioBackend> silent =
        std::make_shared<platform::SilentAudioBackend>();
    std::unique_ptr<platform::AudioClip> clip = platform::AudioClip::FromRecipe(
        platform::Json::parse(R"({"layers":[{"wave":"sine","duration":0.1}]})"),
        "audio/Impact.json", "Impact");
    game::HitFeel* feel = nullptr;
    game::UnitBace *hero = nullptr, *monster = nullptr, *other = nullptr;
};

}  // namespace

TEST(HitFeel, TiersFollowTheShareOfMaxHpAndACritIsOneUp) {
    HitWorld h;
    struct Case {
        int damage;
        bool crit;
        int tier;
    } cases[] = {{5, false, 0}, {8, false, 1}, {19, false, 1}, {20, false, 2},
                 {5, true, 1},  {8, true, 2},  {40, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        EXPECT_EQ(h.feel->Tier(*h.monster, c.damage, c.crit), c.tier);
    }
}

TEST(HitFeel, TheHerosHitsAskForAStopAndSoundWhereTheyLand) {
    HitWorld h;
    h.feel->OnHit(*h.monster, h.hero, 25, false);  // a big hit
    EXPECT_FLOAT_EQ(platform::Application::hitStopLeft(), h.feel->stopBig);
    ASSERT_EQ(h.silent->playCount(), 1u);
    EXPECT_EQ(h.silent->recent().back().clip, h.clip.get());
    // The window feeds the game no time while it is due, then time again.
    int stopped = 0;
    while (platform::Application::TakeHitStop(1.0f / 60)) ++stopped;
    EXPECT_NEAR(stopped, 6, 1);  // 0.1 s of 60 Hz frames
    // A hit among others (a companion's monster) is theirs: no stop, no sound.
    h.w.Step(0.5f);
    h.feel->OnHit(*h.monster, h.other, 25, false);
    EXPECT_FLOAT_EQ(platform::Application::hitStopLeft(), 0);
    EXPECT_EQ(h.silent->playCount(), 1u);
    // A small hit on the hero stops briefly.
    h.feel->OnHit(*h.hero, h.monster, 2, false);
    EXPECT_FLOAT_EQ(platform::Application::hitStopLeft(), h.feel->stopSmall);
}

TEST(HitFeel, OnlyBigHitsShakeBoundedAndFadingAndTheSwitchTurnsItOff) {
    HitWorld h;
    h.feel->OnHit(*h.monster, h.hero, 10, false);  // medium: no shake
    EXPECT_EQ(h.feel->trauma(), 0);
    for (int i = 0; i < 4; ++i) h.feel->OnHit(*h.monster, h.hero, 30, true);
    EXPECT_FLOAT_EQ(h.feel->trauma(), 1);  // bounded
    for (int i = 0; i < 30; ++i) {
        const platform::Vec3 o = h.feel->ShakeOffset();
        EXPECT_LE(std::fabs(o.x), h.feel->shakeMaxOffset);
        EXPECT_LE(std::fabs(o.z), h.feel->shakeMaxOffset);
        EXPECT_EQ(o.y, 0);
        h.w.f.testWorld().Frames(1);
    }
    h.w.Step(1);
    EXPECT_EQ(h.feel->trauma(), 0);
    EXPECT_EQ(h.feel->ShakeOffset(), platform::Vec3());

    game::Settings::Current().cameraShake = false;
    h.feel->OnHit(*h.monster, h.hero, 30, true);
    EXPECT_EQ(h.feel->trauma(), 0);
    game::Settings::Current().cameraShake = true;
    h.w.f.world().SetDrawn(false);  // a headless run never shakes
    h.feel->OnHit(*h.monster, h.hero, 30, true);
    EXPECT_EQ(h.feel->trauma(), 0);
}
