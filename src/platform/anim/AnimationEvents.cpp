#include "platform/anim/AnimationEvents.h"

#include <map>

#include "platform/core/GameObject.h"

namespace platform {

namespace {
struct Table {
    // Ordered by name so Names() and error hints read the same on every machine.
    std::map<std::string, std::vector<int>, std::less<>> byName;  // indices into handlers
};
}  // namespace

// Function-local statics: registrations run from other translation units' static
// initialisers, in an order nobody controls.
static Table& TheTable() {
    static Table t;
    return t;
}
template <class H>
static std::vector<H>& TheHandlers() {
    static std::vector<H> h;
    return h;
}

void AnimationEvents::Add(const char* function, const Handler& h) {
    auto& handlers = TheHandlers<Handler>();
    handlers.push_back(h);
    TheTable().byName[function].push_back(static_cast<int>(handlers.size() - 1));
}

bool AnimationEvents::Declare(const char* function) {
    TheTable().byName[function];
    return true;
}

bool AnimationEvents::IsKnown(std::string_view function) {
    auto& m = TheTable().byName;
    return m.find(function) != m.end();
}

std::vector<std::string> AnimationEvents::Names() {
    std::vector<std::string> out;
    for (auto& [n, v] : TheTable().byName) out.push_back(n);
    return out;
}

int AnimationEvents::Dispatch(GameObject& obj, const std::string& function,
                              const std::string& arg) {
    auto& m = TheTable().byName;
    auto it = m.find(function);
    const std::vector<int>* list = it == m.end() ? nullptr : &it->second;
    const auto& handlers = TheHandlers<Handler>();
    int taken = 0;
    // A handler may add components (appended, so indices stay valid) or destroy some
    // (deferred to the frame's end); walk the count known at the start, re-reading the
    // list each step because it may have reallocated.
    size_t count = obj.components().size();
    for (size_t i = 0; i < count && i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        bool typed = false;
        if (list)
            for (int hi : *list) {
                const Handler& h = handlers[hi];
                if (void* self = h.match(c)) {
                    typed = true;
                    h.call(self, h.fn, arg);
                    break;
                }
            }
        if (typed)
            ++taken;
        else if (c->OnAnimationEvent(function, arg))
            ++taken;
    }
    return taken;
}

}  // namespace platform
