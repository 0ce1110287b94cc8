#include "platform/core/GameObject.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"

namespace platform {

namespace detail {
Handle HandleOf(const GameObject* o) { return o->handle(); }
Handle HandleOf(const Component* c) { return c->handle(); }
Handle HandleOf(const Node* n) { return n->gameObject().handle(); }
}  // namespace detail

GameObject::GameObject(World* world, std::string name, bool isTemplate)
    : world_(world), name_(std::move(name)), isTemplate_(isTemplate), node_(this) {
    handle_ = HandleSlots::Allocate();
}

GameObject::~GameObject() {
    components_.clear();
    HandleSlots::Release(handle_);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->handle_ = HandleSlots::Allocate();
    components_.push_back(std::move(c));
    ++componentsVersion_;
    if (!world_) return;
    world_->RegisterComponent(raw);
    raw->awoken_ = true;
    raw->Awake();
    if (activeCached_ && raw->enabled_ && !raw->destroyed_ && !raw->enabledCalled_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* t = ComponentRegistry::Find(typeName);
    if (!t) return nullptr;
    auto c = t->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    if (!world_ || isTemplate_) return;
    const Node* p = node_.parent();
    bool now = activeSelf_ && !destroying_ && (!p || p->gameObject().activeCached_);
    if (now != activeCached_) SetActiveState(now);
    // Children may hold a different cached state even when ours did not change (a newly
    // parented subtree), so always walk them. The walk goes over a copy of the list, so a
    // callback may re-parent or create children; the copies of nested walks share one
    // stack, which stops growing once the deepest tree has been walked, so that taking a
    // pooled object does not go to the heap.
    if (!node_.children().empty()) {
        static thread_local std::vector<Node*> stack;
        struct Segment {
            std::vector<Node*>& stack;
            size_t from;
            ~Segment() { stack.resize(from); }  // also when a callback throws
        } own{stack, stack.size()};
        stack.insert(stack.end(), node_.children().begin(), node_.children().end());
        const size_t to = stack.size();
        for (size_t i = own.from; i < to; ++i) stack[i]->gameObject().RefreshActive();
    }
}

void GameObject::SetActiveState(bool nowActive) {
    activeCached_ = nowActive;
    if (nowActive) {
        // Only a component that has not started yet gives the start pass work: a pooled
        // object taken again has started them all, and a pass would walk every pending
        // component for nothing.
        for (size_t i = 0; i < components_.size(); ++i)
            if (!components_[i]->started_ && !components_[i]->destroyed_) {
                world_->startDue_ = true;
                break;
            }
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->awoken_ && c->enabled_ && !c->destroyed_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (!activeCached_) return;  // a callback deactivated us again
            }
        }
    } else {
        world_->StopRoutinesOf(this, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void GameObject::DontDestroyOnLoad() {
    if (node_.parent()) node_.SetParent(nullptr, true);
    dontDestroyOnLoad_ = true;
}

}  // namespace platform
