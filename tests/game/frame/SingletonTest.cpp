// One way to register a singleton: what each rule does with a later instance, and which
// rule each of the game's singletons follows, seen from what it does.
#include "game/frame/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/control/AiAutoButton.h"
#include "game/control/Joystick.h"
#include "game/control/PlayerManager.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/runes/RuneManager.h"
#include "game/support/UnitFixture.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/TextDamageManager.h"
#include "game/ui/UIManager.h"

namespace {

using game::SingletonRule;

const char* Name(SingletonRule r) {
    switch (r) {
        case SingletonRule::FirstStaysLaterDestroysItself: return "first stays, later destroyed";
        case SingletonRule::FirstStaysLaterIgnored: return "first stays, later ignored";
        case SingletonRule::LaterReplaces: return "later replaces";
    }
    return "?";
}

struct Probe : platform::Component {
    static game::Singleton<Probe>& Slot() {
        static game::Singleton<Probe> slot;
        return slot;
    }
};

TEST(Singleton, EachRuleDoesWhatItSaysWithALaterInstance) {
    const struct {
        SingletonRule rule;
        bool laterRegistered, laterObjectSurvives;
    } cases[] = {
        {SingletonRule::FirstStaysLaterDestroysItself, false, false},
        {SingletonRule::FirstStaysLaterIgnored, false, true},
        {SingletonRule::LaterReplaces, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.rule));
        platform::World world;
        Probe* first = world.CreateObject("first")->AddComponent<Probe>();
        Probe* later = world.CreateObject("later")->AddComponent<Probe>();
        platform::Ref<platform::GameObject> laterObject(&later->gameObject());
        EXPECT_TRUE(Probe::Slot().Register(*first, c.rule));
        EXPECT_TRUE(Probe::Slot().Register(*first, c.rule));  // again: still the instance
        EXPECT_EQ(Probe::Slot().Register(*later, c.rule), c.laterRegistered);
        world.Step(0.02f);
        EXPECT_EQ(Probe::Slot().Get(), c.laterRegistered ? later : first);
        EXPECT_EQ(static_cast<bool>(laterObject), c.laterObjectSurvives);
        EXPECT_TRUE(first->gameObject().activeSelf());
        // Unregister forgets only the instance itself; a destroyed instance reads empty.
        Probe::Slot().Unregister(c.laterRegistered ? *first : *later);
        EXPECT_NE(Probe::Slot().Get(), nullptr);
        world.Destroy(&Probe::Slot().Get()->gameObject());
        world.Step(0.02f);
        EXPECT_EQ(Probe::Slot().Get(), nullptr);
    }
}

// Two of a kind in a game world, the first made first; each joins as the game makes it join
// (on waking, on its first frame, or when the game manager initialises it). The rule is read
// off what happened one frame later.
template <class T>
SingletonRule Observed(game_test::UnitFixture& f, const std::function<void(T&)>& join) {
    T* first = T::Instance();
    if (!first) {
        first = f.world().CreateObject("first")->AddComponent<T>();
        join(*first);
    }
    T* later = f.world().CreateObject("later")->AddComponent<T>();
    join(*later);
    platform::Ref<platform::GameObject> laterObject(&later->gameObject());
    f.Step(0.02f);
    if (T::Instance() == later) return SingletonRule::LaterReplaces;
    EXPECT_EQ(T::Instance(), first);
    return laterObject ? SingletonRule::FirstStaysLaterIgnored
                       : SingletonRule::FirstStaysLaterDestroysItself;
}

template <class T>
std::function<SingletonRule(game_test::UnitFixture&)> Joining(void (T::*init)() = nullptr) {
    return [init](game_test::UnitFixture& f) {
        return Observed<T>(f, [init](T& t) {
            if (init) (t.*init)();
        });
    };
}

TEST(Singleton, TheGamesSingletonsFollowTheirRules) {
    const struct {
        const char* what;
        std::function<SingletonRule(game_test::UnitFixture&)> observe;
        SingletonRule rule;
    } cases[] = {
        {"GameManager", Joining<game::GameManager>(), SingletonRule::FirstStaysLaterDestroysItself},
        {"UIManager", Joining<game::UIManager>(), SingletonRule::FirstStaysLaterDestroysItself},
        {"PauseMenu", Joining<game::PauseMenu>(), SingletonRule::FirstStaysLaterDestroysItself},
        {"AdModeManager", Joining<game::AdModeManager>(),
         SingletonRule::FirstStaysLaterDestroysItself},
        {"AudioManager", Joining<game::AudioManager>(&game::AudioManager::Init),
         SingletonRule::FirstStaysLaterIgnored},
        {"PlayerManager", Joining<game::PlayerManager>(&game::PlayerManager::Init),
         SingletonRule::FirstStaysLaterIgnored},
        // It lives on the game manager's object, which a later one must never destroy.
        {"RuneManager", Joining<game::RuneManager>(&game::RuneManager::Init),
         SingletonRule::FirstStaysLaterIgnored},
        {"Joystick", Joining<game::Joystick>(), SingletonRule::FirstStaysLaterIgnored},
        {"AiAutoButton", Joining<game::AiAutoButton>(), SingletonRule::FirstStaysLaterIgnored},
        {"AdSceneManager",
         [](game_test::UnitFixture& f) {
             f.world().CreateObject("mode")->AddComponent<game::AdModeManager>();
             f.Step(0.02f);
             return Joining<game::AdSceneManager>()(f);
         },
         SingletonRule::FirstStaysLaterIgnored},
        {"LobbyManager", Joining<game::LobbyManager>(), SingletonRule::LaterReplaces},
        {"TextDamageManager", Joining<game::TextDamageManager>(), SingletonRule::LaterReplaces},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game_test::UnitFixture f;
        EXPECT_STREQ(Name(c.observe(f)), Name(c.rule));
    }
}

}  // namespace
