// The auto buttons in the real adventure: they sit above the rune choice, so a player can
// stop the automatic pick while the choice is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/control/PlayerManager.h"
#include "game/runes/RuneInBattlePosManger.h"
#include "game/runes/RuneModal.h"
#include "game/ui/UIManager.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

bool ChoiceShown() {
    game::UIManager* ui = game::UIManager::Instance();
    game::RuneModal* m = ui ? ui->runeModal.Get() : nullptr;
    return m && m->obj && m->obj->activeInHierarchy();
}

size_t Gained() {
    game::UIManager* ui = game::UIManager::Instance();
    game::RuneModal* m = ui ? ui->runeModal.Get() : nullptr;
    game::RuneInBattlePosManger* s = m ? m->runeInBattlePosManger.Get() : nullptr;
    return s ? s->runeGotList.size() : 0;
}

// Presses and lets go at the middle of the named control, as a finger would.
void Tap(testing_support::TestWorld& t, const char* name) {
    platform::RectTransform* rt = nullptr;
    for (platform::GameObject* o : t.world.objects())
        if (o->name() == name && !o->isTemplate() && o->activeInHierarchy())
            rt = o->GetComponent<platform::RectTransform>();
    ASSERT_NE(rt, nullptr) << name;
    platform::Rect r;
    ASSERT_TRUE(rt->GetScreenRect(r)) << name;
    auto& in = t.world.System<platform::InputSystem>();
    in.InjectPointerDown(r.center());
    t.Frames(1);
    in.InjectPointerUp(r.center());
    t.Frames(2);
}

}  // namespace

TEST(AutoButtons, AnswerOverTheRuneChoiceSoItsAutomaticPickCanBeStopped) {
    testing_support::TestWorld t(3);
    const std::filesystem::path dir = testing_support::UniqueTempDir("auto_over_choice");
    const std::string oldData = platform::Files::PersistentDataPath();
    std::filesystem::remove_all(dir);
    platform::Files::SetPersistentDataPath(dir.string());
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(1);
    ASSERT_TRUE(t.driver.Until(ChoiceShown, 20));  // the first fight's choice, full auto on
    game::PlayerManager* pm = game::PlayerManager::Instance();
    ASSERT_TRUE(pm && pm->battleAuto && pm->allAuto);

    Tap(t, "BattleAuto");  // auto battle off, and full auto with it
    EXPECT_FALSE(pm->battleAuto);
    EXPECT_FALSE(pm->allAuto);
    t.driver.RealSeconds(4);
    EXPECT_TRUE(ChoiceShown()) << "the choice waits for the player";
    EXPECT_EQ(Gained(), 0u);

    Tap(t, "AllAuto");  // both on again: the pick comes 3 s later
    EXPECT_TRUE(pm->battleAuto);
    EXPECT_TRUE(pm->allAuto);
    t.driver.RealSeconds(3.5f);
    EXPECT_FALSE(ChoiceShown());
    EXPECT_EQ(Gained(), 1u);
    platform::Time::SetTimeScale(1);
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}
