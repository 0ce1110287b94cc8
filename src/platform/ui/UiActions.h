#pragma once
// Named actions that content can wire to buttons and toggles: a member function without
// arguments registered per component class, usually next to the class:
//   static const bool kReg = platform::UiActions::Register<PlayerManager>(
//       "OnBattleAuto", &PlayerManager::OnBattleAuto);
// A name may be registered for several classes; an action registered for a base class
// serves derived ones.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class GameObject;

class UiActions {
public:
    template <class T>
    static bool Register(const std::string& name, void (T::*fn)()) {
        Table()[name].push_back({[](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
                                 [fn](Component* c) { (static_cast<T*>(c)->*fn)(); }});
        return true;
    }
    /// Runs the action on every enabled component of target registered for it, in
    /// component order. Returns how many calls ran (0 when the name is unknown or nothing
    /// on the target handles it).
    static int Run(GameObject& target, std::string_view name);
    static bool IsRegistered(std::string_view name);
    /// Called before every Run with its target and name (a replay recorder listens); one
    /// observer per process, nullptr for none.
    using Observer = void (*)(GameObject& target, std::string_view name);
    static void SetObserver(Observer observer);

private:
    struct Entry {
        bool (*matches)(Component*);
        std::function<void(Component*)> call;
    };
    static std::map<std::string, std::vector<Entry>, std::less<>>& Table();
};

}  // namespace platform
