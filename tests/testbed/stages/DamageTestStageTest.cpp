// The damage numbers' test scene: its stage gives every unit one text of each kind per
// cycle, through the game's own damage operation, and keeps the units standing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/ui/TextDamage.h"
#include "game/ui/TextDamageManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"
#include "testbed/stages/DamageTestStage.h"

using game::DamageTestStage;
using game::TextDamage;
using game::TextDamageManager;
using game::UnitBace;

namespace {

struct Seen {
    std::string text;
    platform::ColorRGBA color;
    int size;
};

struct DamageScene {
    testing_support::TestWorld tw;
    DamageTestStage* stage = nullptr;
    std::set<const TextDamage*> live;  // texts alive after the previous frame

    DamageScene() {
        platform::Assets::EnsureDefaultContent();
        TextDamageManager::texts().clear();
        tw.world.LoadScene("damage_test");
        tw.Frames(2);
        if (platform::GameObject* o = tw.world.Find("Stage"))
            stage = o->GetComponent<DamageTestStage>();
    }

    /// Runs frames for `seconds` and returns, per followed unit node, the texts that started.
    std::map<const platform::Node*, std::vector<Seen>> Watch(float seconds) {
        std::map<const platform::Node*, std::vector<Seen>> started;
        const long frames = static_cast<long>(seconds * 60 + 0.5f);
        for (long f = 0; f < frames; ++f) {
            tw.Frames(1);
            std::set<const TextDamage*> now;
            for (auto& r : TextDamageManager::texts()) {
                const TextDamage* t = r.Get();
                if (!t) continue;
                now.insert(t);
                // Started this frame: opaque start, one frame of fading.
                if (!live.count(t))
                    started[t->m_Transform.Get()].push_back({t->m_text, t->m_Color, t->m_Size});
            }
            live = std::move(now);
        }
        return started;
    }
};

bool SameRgb(platform::ColorRGBA a, platform::ColorRGBA b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f;
}

}  // namespace

TEST(DamageTestStage, EveryUnitShowsEachTextKindOncePerCycle) {
    DamageScene s;
    ASSERT_NE(s.stage, nullptr);
    ASSERT_EQ(s.stage->units.size(), 3u);
    ASSERT_NE(TextDamageManager::Instance(), nullptr);
    // The texts hang under a screen canvas that scales with the screen.
    platform::Node* parent = TextDamageManager::Instance()->CanvasParent.Get();
    ASSERT_NE(parent, nullptr);
    auto* canvas = parent->gameObject().GetComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->referenceResolution.x, 0);

    struct Kind {
        std::string text;
        platform::ColorRGBA color;
        int size;
    };
    const Kind kinds[] = {{"-76", {1, 0.5f, 0, 1}, 100},
                          {"- 115 !", {1, 0, 0, 1}, 150},
                          {"-42", {0, 1, 1, 1}, 100},
                          {"Miss", {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, 100},
                          {"+ 5", {0, 1, 0, 1}, 100}};

    // Two whole cycles (ten blows); the first blow lands one period after the start.
    const float cycle = DamageTestStage::kBlows * s.stage->hitEvery;
    auto started = s.Watch(2 * cycle);
    for (size_t slot = 0; slot < s.stage->units.size(); ++slot) {
        UnitBace* u = s.stage->units[slot].Get();
        ASSERT_NE(u, nullptr);
        SCOPED_TRACE("unit " + std::to_string(slot));
        const std::vector<Seen>& texts = started[&u->transform()];
        ASSERT_EQ(texts.size(), 2u * DamageTestStage::kBlows);
        for (const Kind& k : kinds) {
            int count = 0;
            for (const Seen& t : texts)
                if (t.text == k.text) {
                    ++count;
                    EXPECT_TRUE(SameRgb(t.color, k.color)) << k.text;
                    EXPECT_EQ(t.size, k.size) << k.text;
                }
            EXPECT_EQ(count, 2) << k.text;
        }
        // The units start at different places in the cycle, so all kinds show at once.
        if (slot > 0) {
            EXPECT_NE(started[&s.stage->units[0]->transform()][0].text, texts[0].text);
        }
    }
}

TEST(DamageTestStage, KeepsItsUnitsStanding) {
    DamageScene s;
    ASSERT_NE(s.stage, nullptr);
    // A lost unit comes back at the next blow, at full health, and takes blows again.
    UnitBace* first = s.stage->units[0].Get();
    ASSERT_NE(first, nullptr);
    first->TakeDamage(static_cast<float>(first->hpMax) * 10, s.stage->attacker.Get(),
                      game::DamageType::skill);
    ASSERT_LE(first->hp, 0);
    s.Watch(s.stage->hitEvery + 0.05f);
    UnitBace* back = s.stage->units[0].Get();
    ASSERT_NE(back, nullptr);
    EXPECT_GT(back->hp, 0);
    EXPECT_TRUE(back->gameObject().activeInHierarchy());

    // A long run of blows (more than their HP in total) never brings anyone down: HP is
    // refilled before a blow when it has fallen below half.
    std::vector<const UnitBace*> before;
    for (auto& r : s.stage->units) before.push_back(r.Get());
    s.Watch(60);
    for (size_t i = 0; i < s.stage->units.size(); ++i) {
        UnitBace* u = s.stage->units[i].Get();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u, before[i]) << "unit " << i << " fell and was replaced";
        EXPECT_GE(u->hp, u->hpMax / 2 - 2 * DamageTestStage::kCriticalBase);
    }
    auto started = s.Watch(DamageTestStage::kBlows * s.stage->hitEvery);
    EXPECT_EQ(started[&s.stage->units[0]->transform()].size(),
              static_cast<size_t>(DamageTestStage::kBlows));
}
