#pragma once
// A scene object: a name, a tag, a layer (0..31), an active flag, one Node and a list of
// components it owns. Create with World::CreateObject or Instantiate; destroy with
// Destroy (deferred to the end of the frame; the object and its children keep working
// until then). Templates (asset objects loaded from content) are GameObjects too: they are
// never active in a world, never updated and never destroyed; Instantiate clones them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Check.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace platform {

class World;
namespace detail {
struct StandIns;
}

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    /// Layers are 0..31; any other number is a programmer error and leaves the layer as it is.
    void SetLayer(int l) {
        if (!RR_CHECK(l >= 0 && l <= 31, "GameObject::SetLayer: layer outside 0..31")) return;
        layer_ = l;
    }

    Node& transform() { return node_; }
    const Node& transform() const { return node_; }
    Handle handle() const { return handle_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active; always false for templates.
    bool activeInHierarchy() const { return activeCached_; }
    /// Activating calls OnEnable (and later Start) on the components that become active;
    /// deactivating calls OnDisable and stops their routines. Children follow.
    void SetActive(bool active);

    bool isTemplate() const { return isTemplate_; }
    /// The world this object lives in; nullptr for templates.
    World* world() const { return world_; }
    bool isDestroying() const { return destroying_; }

    /// Adds a component of type T; Awake (and OnEnable when active) run at once for
    /// objects in a world.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Component::NoteOverriddenCalls(*raw);
        Attach(std::move(c));
        return raw;
    }
    /// Adds a component by registered type name; nullptr when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    /// First component of type T (or derived) on this object; nullptr when none. Ignores
    /// components that are being destroyed.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Depth-first, this object first; skips inactive objects unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Node* n : node_.children())
            if (auto* t = n->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate_) return;
        GetComponents(out);
        for (Node* n : node_.children())
            n->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = &node_; n; n = n->parent())
            if (auto* t = n->gameObject().GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is attached to this object or removed from it, so a
    /// cache of its components (the physics layer's list of handlers) knows when it is stale:
    /// the count alone misses one component removed and another added.
    uint32_t componentsVersion() const { return componentsVersion_; }

    /// Marks the object to survive scene loads (moved to the root first, as only roots
    /// can survive).
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return dontDestroyOnLoad_; }

private:
    friend class World;
    friend class Node;
    friend class Assets;
    friend class ObjectBuilder;
    friend struct detail::StandIns;
    GameObject(World* world, std::string name, bool isTemplate);
    void Attach(std::unique_ptr<Component> c);
    /// Recomputes active-in-hierarchy for this subtree and delivers OnEnable/OnDisable.
    void RefreshActive();
    void SetActiveState(bool nowActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool isTemplate_;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    bool activeCached_ = false;  // active in hierarchy, as last delivered to components
    Handle handle_;
    Node node_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace platform
