#pragma once
// A click event of a button or toggle: calls wired in content plus listeners added by code.
//
// Content form (a list of calls): "onClick": [ { "target": <object reference>,
//                                               "method": "OnBattleAuto" }, ... ]
// A call runs the action registered under `method` on every enabled component of the
// target object that the action was registered for (see UiActions). Listeners added by
// code are not copied into clones, only the content calls are.
#include <functional>
#include <string>
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiActions.h"

namespace platform {

class GameObject;

struct PersistentCall {
    Ref<GameObject> target;
    std::string method;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("target", &PersistentCall::target).Field("method", &PersistentCall::method);
    }
};

class UiEvent {
public:
    std::vector<PersistentCall> calls;

    /// Runs the content calls in order, then the listeners in the order added. Listeners
    /// added or removed by a listener take effect from the next Invoke.
    void Invoke();
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldCodec<UiEvent> {
    static void Read(UiEvent& v, const Json& j, const ReadContext& c) {
        FieldCodec<std::vector<PersistentCall>>::Read(v.calls, j, c);
        // Actions register statically, before any content is read, so a name that is not
        // registered now is a typo in the content.
        for (size_t i = 0; i < v.calls.size(); ++i)
            if (!UiActions::IsRegistered(v.calls[i].method)) {
                ReadContext sub = c;
                sub.path = c.path + "[" + std::to_string(i) + "].method";
                detail::Fail(sub, "a registered UI action (\"" + v.calls[i].method + "\" is not)");
            }
    }
    static Json Write(const UiEvent& v, const WriteContext& c) {
        return FieldCodec<std::vector<PersistentCall>>::Write(v.calls, c);
    }
    /// A clone gets the content calls; listeners added by code stay with the original.
    static void Copy(UiEvent& dst, const UiEvent& src, const CloneMap& m) {
        CopyValue(dst.calls, src.calls, m);
    }
};

}  // namespace platform
