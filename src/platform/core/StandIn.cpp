#include "platform/core/StandIn.h"

#include <map>
#include <mutex>
#include <typeindex>

namespace platform {
namespace detail {

struct StandIns {
    static GameObject& Object() {
        // Never destroyed: a stand-in may be reached while other statics go at exit.
        static GameObject* const object = new GameObject(nullptr, "stand-in", true);
        return *object;
    }
    static Component& Of(const std::type_info& type, std::unique_ptr<Component> (*make)()) {
        static std::mutex mutex;
        static std::map<std::type_index, Component*> made;
        std::lock_guard<std::mutex> lock(mutex);
        Component*& c = made[std::type_index(type)];
        if (!c) {
            std::unique_ptr<Component> fresh = make();
            c = fresh.get();
            Object().Attach(std::move(fresh));  // outside a world: no Awake, no system
        }
        return *c;
    }
};

GameObject& StandInObject() { return StandIns::Object(); }

Component& StandInComponent(const std::type_info& type, std::unique_ptr<Component> (*make)()) {
    return StandIns::Of(type, make);
}

}  // namespace detail
}  // namespace platform
