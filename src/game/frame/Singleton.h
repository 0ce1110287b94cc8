#pragma once
// The game's singletons: component classes with one registered instance, reached through a
// static Instance(). Each registers through a Singleton<T> at one line that names the rule
// it follows when another one of its kind registers while it lives:
//
//   FirstStaysLaterDestroysItself  the first stays; a later one destroys its own scene
//                                  object (a persistent manager that a scene brings again);
//   FirstStaysLaterIgnored         the first stays; a later one does nothing more and stays
//                                  where it is, unregistered (the rune manager lives on the
//                                  game manager's object, so it must never destroy it);
//   LaterReplaces                  the newest is the instance (a scene's own controller,
//                                  made again with every load of its scene).
//
// The instance is held weakly: it reads empty once destroyed, and a class that others must
// not reach while it is torn down also calls Unregister from its OnDestroy.
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace game {

enum class SingletonRule : uint8_t {
    FirstStaysLaterDestroysItself,
    FirstStaysLaterIgnored,
    LaterReplaces,
};

template <class T>
class Singleton {
public:
    /// The registered instance; nullptr when none is, or it was destroyed.
    T* Get() const { return instance_.Get(); }
    /// Registers `self` by `rule`. True when `self` is the instance now (the caller goes on
    /// with its start-up); false when the rule turned it away.
    bool Register(T& self, SingletonRule rule) {
        T* current = instance_.Get();
        if (current && current != &self) {
            if (rule == SingletonRule::FirstStaysLaterDestroysItself)
                platform::World::Current().Destroy(&self.gameObject());
            if (rule != SingletonRule::LaterReplaces) return false;
        }
        instance_ = &self;
        return true;
    }
    /// Forgets `self` when it is the instance.
    void Unregister(const T& self) {
        if (instance_.Get() == &self) instance_.Reset();
    }

private:
    platform::Ref<T> instance_;
};

}  // namespace game
