#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldTable.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Check.h"
#include "platform/core/Time.h"

namespace platform {

World* World::current_ = nullptr;

namespace {
// A function-local static is built on first use, so builders can register during static
// initialisation whatever the order of the source files.
std::map<std::string, World::SceneBuilder>& SceneBuilders() {
    static std::map<std::string, World::SceneBuilder> b;
    return b;
}
}  // namespace

std::map<std::string, World::SceneObjectsBuilder>& SceneObjectsBuilders() {
    static std::map<std::string, World::SceneObjectsBuilder> b;
    return b;
}

// Registering a type again replaces its earlier builder. The constant result lets a registration
// serve as the initialiser of a static variable.
bool World::RegisterSceneBuilder(const std::string& type, SceneBuilder builder) {
    SceneBuilders()[type] = std::move(builder);
    return true;
}

bool World::RegisterSceneObjectsBuilder(const std::string& type, SceneObjectsBuilder builder) {
    SceneObjectsBuilders()[type] = std::move(builder);
    return true;
}

World::World() : previous_(current_) {
    current_ = this;
    owned_.reserve(1024);
    objects_.reserve(1024);
    for (auto& list : passLists_) list.reserve(1024);
    invokes_.reserve(1024);
    invokeTargets_.reserve(1024);
    invokeHeap_.reserve(1024);
    routines_.reserve(256);
    destroyQueue_.reserve(256);
    componentDestroyQueue_.reserve(64);
    delayedDestroys_.reserve(256);
    flushingObjects_.reserve(256);
    flushingComponents_.reserve(64);
}

World::~World() {
    // Tear everything down with the usual callbacks so components can unregister from
    // systems, then drop the systems.
    for (GameObject* o : objects_)
        if (!o->destroying_ && !o->node_.parent()) destroyQueue_.push_back(o);
    FlushDestroyed();
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
    routines_.clear();
    // Systems go after the objects, whose OnDisable and OnDestroy callbacks may still need them.
    systems_.clear();
    if (current_ == this) current_ = previous_;
}

World& World::Current() {
    assert(current_ && "no world exists");
    return *current_;
}
bool World::HasCurrent() { return current_ != nullptr; }

// ---------------------------------------------------------------- objects

void World::RegisterObject(GameObject* o) { objects_.push_back(o); }

void World::RegisterComponent(Component* c) {
    // Indexed by Pass, so the order here must match the pass constants.
    static constexpr uint8_t kPassCall[kPassCount] = {
        Component::kFixedUpdateCall, Component::kUpdateCall, Component::kLateUpdateCall,
        Component::kOnGUICall};
    for (int p = 0; p < kPassCount; ++p)
        if (c->frameCalls_ & kPassCall[p]) passLists_[p].push_back(c);
    // A component waits here until it is active and enabled. The flag makes the next StartPass
    // walk the list.
    pendingStart_.push_back(c);
    startDue_ = true;
}

GameObject* World::CreateObject(std::string name) {
    owned_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name), false)));
    GameObject* o = owned_.back().get();
    RegisterObject(o);
    o->activeCached_ = true;
    return o;
}

GameObject* World::Instantiate(const GameObject& original) {
    GameObject* root = ObjectBuilder::Clone(*this, original);
    Awaken(root);
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Node* parent) {
    GameObject* root = ObjectBuilder::Clone(*this, original);
    // The parent comes first, with the local values kept, so that the world position and rotation
    // set next are converted against it. Awaken comes last, so Awake sees the final placement.
    if (parent) root->node_.SetParent(parent, false);
    root->node_.SetPosition(position);
    root->node_.SetRotation(rotation);
    Awaken(root);
    return root;
}

void World::Awaken(GameObject* root) {
    // Awake runs on the whole tree before any OnEnable, so components can find each other
    // in Awake regardless of order.
    std::vector<GameObject*> tree;
    // Children are pushed in reverse and therefore popped in sibling order, with a parent ahead of
    // its children. The tree is collected before any callback runs, so objects that Awake adds
    // below it are not visited by this walk.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        auto& kids = o->node_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            // Fetched by index because Awake may add components and move the array; those added
            // are reached by the same loop. The flag is set before the call so that a nested
            // Awaken does not call Awake twice.
            Component* c = o->components_[i].get();
            if (c->awoken_ || c->destroyed_) continue;
            c->awoken_ = true;
            c->Awake();
        }
    root->RefreshActive();
}

// Nothing is freed here: the object stays usable until FlushDestroyed runs. The same object may be
// queued twice, since the flush skips those already torn down.
void World::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroying_) return;
    if (!RR_CHECK(!obj->isTemplate_,
                  "World::Destroy: a template lives with its content; destroy its clones"))
        return;
    if (!RR_CHECK(obj->world_ == this, "World::Destroy: the object belongs to another world"))
        return;
    if (delay > 0) {
        // Stored as a handle, because the object may be destroyed by other means before the delay
        // is over.
        delayedDestroys_.push_back({clock_.time + delay, obj->handle_});
        return;
    }
    destroyQueue_.push_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_ || !c->owner_) return;
    if (!RR_CHECK(!c->owner_->isTemplate_,
                  "World::Destroy: a template's component lives with its content"))
        return;
    if (!RR_CHECK(c->owner_->world_ == this,
                  "World::Destroy: the component belongs to another world"))
        return;
    // Destroying twice before the destruction point is one destruction: the component is
    // freed at the first entry, so a second one would be read after it is gone.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c) !=
        componentDestroyQueue_.end())
        return;
    componentDestroyQueue_.push_back(c);
}

GameObject* World::Find(std::string_view name) const {
    // Scans in creation order, so the oldest active object of that name wins. Inactive ones are
    // not found.
    for (GameObject* o : objects_)
        if (!o->destroying_ && o->activeCached_ && o->name_ == name) return o;
    return nullptr;
}

// ---------------------------------------------------------------- frame

void World::AddSystem(const std::type_info& type, SystemOrder order,
                      std::unique_ptr<WorldSystem> s) {
    // The raw pointer stays valid when systems_ moves its slots, since the system itself lives
    // behind a unique_ptr.
    systemIndex_.emplace_back(&type, s.get());
    // After every system of the same or an earlier place: insertion never reorders a phase.
    auto at =
        std::upper_bound(systems_.begin(), systems_.end(), order,
                         [](SystemOrder o, const SystemSlot& slot) { return o < slot.order; });
    systems_.insert(at, SystemSlot{order, std::move(s)});
}

WorldSystem* World::FindSystem(const std::type_info& type) const {
    // Comparing addresses is the quick route; the slower comparison by type follows only if it
    // finds nothing.
    for (const auto& [t, s] : systemIndex_)
        if (t == &type) return s;
    // One type can have more than one type_info object (a copy per shared library).
    for (const auto& [t, s] : systemIndex_)
        if (*t == type) return s;
    return nullptr;
}

// Null is accepted because the slots of destroyed components are blanked until the lists are
// compacted.
bool World::Runs(const Component* c) {
    return c && c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeCached_;
}

void World::CallComponents(Pass pass, void (Component::*fn)()) {
    // Indexing: a callback may add components (they grow the list, not this pass).
    const std::vector<Component*>& list = passLists_[pass];
    // The count is taken once, so a component added during the pass first runs in the next one.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; Runs(c)) (c->*fn)();
}

void World::CompactComponentLists() {
    for (auto& list : passLists_)
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

template <class... Args>
void World::CallSystems(void (WorldSystem::*fn)(World&, Args...), Args... args) {
    // A callback may create a system: one placed later joins this pass, one placed earlier
    // waits for the next (the walk steps past it to stay on the system it just called).
    for (size_t s = 0; s < systems_.size(); ++s) {
        // Say the list is A, B and B, at s = 1, creates C, which is placed between them. The list
        // is then A, C, B; the inner loop moves s to 2, where B now stands, and C waits for the
        // next pass.
        WorldSystem* sys = systems_[s].system.get();
        (sys->*fn)(*this, args...);
        while (systems_[s].system.get() != sys) ++s;
    }
}

void World::StartPass() {
    // Indexing (not iterators) lets Start add components; they start in this pass too
    // when active. Components that are not active yet stay pending until they are: the
    // walk waits for the next change that could make one ready (pooled objects and
    // hidden screens keep many pending for a whole run).
    if (!startDue_) return;
    // Cleared before the walk, so that a change made inside Start can request another walk.
    startDue_ = false;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeCached_) {
            // Set before the call, so a nested start pass does not start the component again.
            c->started_ = true;
            c->Start();
        }
    }
    // Pruned after the walk, because erasing during it would shift the indexes. Destroyed
    // components are dropped along with the started ones.
    std::vector<Component*>& p = pendingStart_;
    p.erase(std::remove_if(p.begin(), p.end(),
                           [](Component* c) { return c->started_ || c->destroyed_; }),
            p.end());
}

void World::RunFixedSteps() {
    // Unspent time carries over: a 0.05 s frame at scale 1 runs two steps of 0.02 and leaves about
    // 0.01 for the next frame. At scale 0 nothing is added.
    clock_.fixedAccumulator += static_cast<double>(clock_.unscaledDeltaTime) * clock_.timeScale;
    const double step = Time::kFixedDeltaTime;
    float frameDelta = clock_.deltaTime;
    // Limits one call to 100000 steps; time beyond that stays in the accumulator.
    int guard = 0;
    // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    while (clock_.fixedAccumulator + 1e-9 >= step && guard++ < 100000) {
        clock_.fixedAccumulator -= step;
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        // Callbacks inside the step read the fixed step as deltaTime. The frame's own value is put
        // back after each step.
        clock_.deltaTime = Time::kFixedDeltaTime;
        // Repeated in each step so that a component created in one step has had Start before the
        // next step's FixedUpdate.
        StartPass();
        CallComponents(kFixedUpdatePass, &Component::FixedUpdate);
        CallSystems(&WorldSystem::FixedStep);
        clock_.inFixedStep = false;
        clock_.deltaTime = frameDelta;
    }
}

void World::Step(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    inFrame_ = true;
    clock_.frameCount++;
    clock_.unscaledDeltaTime = unscaledDelta;
    clock_.deltaTime = unscaledDelta * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += unscaledDelta;

    // The frame's order, as World.h lists it. Starting a newly loaded scene's objects is
    // the last part of its load.
    if (sceneStartDue_) {
        sceneStartDue_ = false;
        inSceneLoad_ = true;
        StartPass();
        inSceneLoad_ = false;
    }
    StartPass();
    RunFixedSteps();
    CallSystems(&WorldSystem::Input);
    StartPass();
    CallComponents(kUpdatePass, &Component::Update);
    CallSystems(&WorldSystem::AfterUpdate);
    RunInvokes();
    RunRoutines();
    CallSystems(&WorldSystem::Animate);
    CallComponents(kLateUpdatePass, &Component::LateUpdate);
    CallComponents(kGuiPass, &Component::OnGUI);
    CallSystems(&WorldSystem::Gui);
    CallSystems(&WorldSystem::Draw);
    // Destruction point and scene loads.
    DestroyDelayed();
    FlushDestroyed();
    if (!pendingSceneName_.empty() && clock_.frameCount >= pendingSceneFrame_) {
        activeSceneName_ = pendingSceneName_;
        pendingSceneName_.clear();
        DoLoadScene(0);
    }
    inFrame_ = false;
}

// ---------------------------------------------------------------- destruction

void World::DestroyDelayed() {
    if (delayedDestroys_.empty()) return;
    // Compacts in place: entries not yet due move down to keep, while expired and dead ones are
    // left behind.
    size_t keep = 0;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        auto [due, h] = delayedDestroys_[i];
        if (!HandleSlots::Alive(h)) continue;
        if (due <= clock_.time) {
            // The entry holds a handle and no pointer, so the object is looked up. Destroy then
            // queues it for the flush that follows in the same Step.
            for (GameObject* o : objects_)
                if (o->handle_ == h) {
                    Destroy(o, 0);
                    break;
                }
            continue;
        }
        delayedDestroys_[keep++] = delayedDestroys_[i];
    }
    delayedDestroys_.resize(keep);
}

void World::TearDown(GameObject* o, size_t depth) {
    // Children first: a parent's OnDestroy may still look at them otherwise. The list is
    // copied (a child's OnDestroy may re-parent its siblings) into a buffer kept per depth.
    if (tearDownKids_.size() <= depth) tearDownKids_.resize(depth + 1);
    tearDownKids_[depth] = o->node_.children();
    for (size_t i = 0; i < tearDownKids_[depth].size(); ++i)
        TearDown(&tearDownKids_[depth][i]->gameObject(), depth + 1);
    bool wasActive = o->activeCached_;
    o->destroying_ = true;
    if (wasActive) {
        o->activeCached_ = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    StopRoutinesOf(o, nullptr);
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        CancelInvokesOf(c, nullptr);
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        c->destroyed_ = true;
    }
}

void World::FlushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    if (inFlush_) return;
    inFlush_ = true;
    bool removedAny = false;
    // OnDestroy may destroy more: loop until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*>& comps = flushingComponents_;
        comps.clear();
        comps.swap(componentDestroyQueue_);
        for (size_t k = 0; k < comps.size(); ++k) {
            Component* c = comps[k];
            if (!c || c->destroyed_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            StopRoutinesOf(c->owner_, c);
            CancelInvokesOf(c, nullptr);
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            auto& list = c->owner_->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    for (auto& pass : passLists_)
                        std::replace(pass.begin(), pass.end(), c, static_cast<Component*>(nullptr));
                    // One destroyed before it started would be left dangling in the start
                    // list.
                    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c),
                                        pendingStart_.end());
                    ++c->owner_->componentsVersion_;
                    list.erase(it);
                    // Queued again by OnDisable or OnDestroy before it was freed: those
                    // entries go with it.
                    std::replace(comps.begin() + static_cast<long>(k) + 1, comps.end(), c,
                                 static_cast<Component*>(nullptr));
                    std::replace(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c,
                                 static_cast<Component*>(nullptr));
                    break;
                }
        }
        comps.clear();
        std::vector<GameObject*>& objs = flushingObjects_;
        objs.clear();
        objs.swap(destroyQueue_);
        for (GameObject* o : objs) {
            if (o->destroying_) continue;
            TearDown(o);
            if (o->node_.parent()) {
                o->node_.parent()->RemoveChild(&o->node_);
                o->node_.parent_ = nullptr;
                o->node_.Touch();
            }
            removedAny = true;
        }
    }
    if (removedAny) {
        // Null the component slots of dead objects, then free the objects.
        for (auto& pass : passLists_)
            for (auto& c : pass)
                if (c && c->owner_->destroying_) c = nullptr;
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](GameObject* o) { return o->destroying_; }),
                       objects_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                           [](Component* c) { return c->owner_->destroying_; }),
                            pendingStart_.end());
        owned_.erase(
            std::remove_if(owned_.begin(), owned_.end(),
                           [](const std::unique_ptr<GameObject>& o) { return o->destroying_; }),
            owned_.end());
    }
    CompactComponentLists();
    inFlush_ = false;
}

// ---------------------------------------------------------------- invokes

void World::Schedule(Component* c, const char* name, float delay, float period,
                     Component::Method fn) {
    // The heap refers to entries by slot number, which stays valid when invokes_ grows.
    // invokeTargets_ runs parallel to it, so that searches by component scan bare pointers.
    uint32_t idx;
    if (!freeInvokes_.empty()) {
        idx = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        idx = static_cast<uint32_t>(invokes_.size());
        invokes_.push_back({});
        invokeTargets_.push_back(nullptr);
    }
    // A repeating call needs a positive period; anything else runs once rather than
    // spinning forever inside one frame.
    float p = period > 0 ? period : -1.0f;
    // A negative delay counts as 0. The entry keeps the name pointer and not the text, so the
    // string must outlive the entry.
    invokes_[idx] = InvokeEntry{
        clock_.time + std::max(0.0f, delay), invokeSeq_++, p, name, c, c->handle_, fn, true};
    invokeTargets_[idx] = c;
    invokeHeap_.push_back(idx);
    // Standard heaps put the largest element in front, so the comparison is reversed to bring up
    // the earliest due time. Equal times run in scheduling order: with both due at 2.0, seq 3 goes
    // before seq 5.
    auto cmp = [this](uint32_t a, uint32_t b) {
        const InvokeEntry& x = invokes_[a];
        const InvokeEntry& y = invokes_[b];
        return x.due != y.due ? x.due > y.due : x.seq > y.seq;
    };
    std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), cmp);
}

void World::RunInvokes() {
    auto cmp = [this](uint32_t a, uint32_t b) {
        const InvokeEntry& x = invokes_[a];
        const InvokeEntry& y = invokes_[b];
        return x.due != y.due ? x.due > y.due : x.seq > y.seq;
    };
    const double now = clock_.time;
    while (!invokeHeap_.empty()) {
        uint32_t idx = invokeHeap_.front();
        // Stops at the first live entry in the future. Dead ones in front are removed whatever
        // their time. A call scheduled with zero delay from a callback is due at once and runs in
        // this same pass.
        if (invokes_[idx].alive && invokes_[idx].due > now) break;
        std::pop_heap(invokeHeap_.begin(), invokeHeap_.end(), cmp);
        invokeHeap_.pop_back();
        // The handle is tested before target is read, because the component may already be freed.
        if (!invokes_[idx].alive || !HandleSlots::Alive(invokes_[idx].targetHandle) ||
            invokes_[idx].target->destroyed_) {
            invokes_[idx].alive = false;
            invokeTargets_[idx] = nullptr;
            // A slot returns to the free list only once its number has left the heap; reused
            // earlier, it would be in the heap twice.
            freeInvokes_.push_back(idx);
            continue;
        }
        // Copied out, because the call may schedule more and move invokes_. The slot is not on the
        // free list meanwhile, so a nested Schedule cannot take it.
        Component* target = invokes_[idx].target;
        Component::Method fn = invokes_[idx].fn;
        (target->*fn)();
        // The call may have cancelled itself (CancelInvoke) or its component.
        InvokeEntry& e = invokes_[idx];
        if (e.alive && e.period > 0 && HandleSlots::Alive(e.targetHandle) &&
            !e.target->destroyed_) {
            // Counted from the due time and not from now, so late frames cause no drift. Due at
            // 1.0 with period 0.5 and now at 2.2, it runs for 1.0, 1.5 and 2.0 and is next due at
            // 2.5.
            e.due += e.period;
            e.seq = invokeSeq_++;
            invokeHeap_.push_back(idx);
            std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), cmp);
        } else {
            e.alive = false;
            invokeTargets_[idx] = nullptr;
            freeInvokes_.push_back(idx);
        }
    }
}

void World::CancelInvokesOf(Component* c, const char* name) {
    // Dead entries stay in the heap and are dropped when they come up.
    for (size_t i = 0; i < invokeTargets_.size(); ++i) {
        if (invokeTargets_[i] != c) continue;
        InvokeEntry& e = invokes_[i];
        // A null name matches all of the component's invokes.
        if (e.targetHandle == c->handle_ && (!name || std::strcmp(e.name, name) == 0)) {
            e.alive = false;
            // The slot is not put on the free list here, since its number is still in the heap;
            // RunInvokes does that.
            invokeTargets_[i] = nullptr;
        }
    }
}

bool World::HasInvoke(const Component* c, const char* name) const {
    for (size_t i = 0; i < invokeTargets_.size(); ++i) {
        if (invokeTargets_[i] != c) continue;
        const InvokeEntry& e = invokes_[i];
        if (e.targetHandle == c->handle_ && (!name || std::strcmp(e.name, name) == 0)) return true;
    }
    return false;
}

size_t World::pendingInvokeCount() const {
    size_t n = 0;
    for (auto& e : invokes_) n += e.alive ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- routines

RoutineId World::AddRoutine(Component* owner, Routine r) {
    // From here on the world owns the coroutine frame and must destroy it. An empty routine gets
    // id 0.
    Routine::Handle h = r.Release();
    if (!h) return 0;
    RoutineId id = nextRoutineId_++;
    // Listed before it first runs, because ResumeRoutine works on list entries. The id is returned
    // even if the routine finishes without waiting.
    routines_.push_back({id, owner, owner->handle_, owner->owner_, h});
    ResumeRoutine(routines_.size() - 1);
    return id;
}

void World::ResumeRoutine(size_t i) {
    Routine::Handle h = routines_[i].h;
    RoutineId id = routines_[i].id;
    // A routine may start another while it runs. If 7 starts 8, the running id goes from 7 to 8
    // and back to 7, and the stop flag of 7 is kept aside meanwhile.
    RoutineId outer = runningRoutine_;
    bool outerStop = stopRunningRoutine_;
    runningRoutine_ = id;
    stopRunningRoutine_ = false;
    // Reset before resuming; the next co_await on a wait type fills it in again.
    h.promise().wait = Routine::WaitKind::None;
    h.resume();
    // A coroutine must not be destroyed while it is executing, so a stop aimed at the running one
    // is noted in the flag and acted on after it suspends.
    bool stop = stopRunningRoutine_;
    runningRoutine_ = outer;
    stopRunningRoutine_ = outerStop;
    // The vector may have grown during resume: find the entry again by id.
    for (size_t k = 0; k < routines_.size(); ++k)
        if (routines_[k].id == id) {
            if (stop || h.promise().done) {
                routines_[k].h.destroy();
                // The entry is emptied and stays in place until RunRoutines erases it, so the
                // indexes of loops in progress remain valid.
                routines_[k].h = {};
            }
            break;
        }
}

void World::RunRoutines() {
    // Routines added during the pass have already run to their first wait, and are first checked
    // in the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        if (!r.h) continue;
        const auto& p = r.h.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::None: ready = true; break;
            case Routine::WaitKind::Scaled: ready = clock_.time >= p.until; break;
            case Routine::WaitKind::Realtime: ready = clock_.unscaledTime >= p.until; break;
            // A wait begun in frame 10 is over in frame 11, because the comparison is strict.
            case Routine::WaitKind::Frame: ready = clock_.frameCount > p.frame; break;
        }
        if (ready) ResumeRoutine(i);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& r) { return !r.h; }),
                    routines_.end());
}

void World::RemoveRoutine(RoutineId id) {
    if (id == 0) return;
    // The running routine cannot be destroyed from within, so ResumeRoutine finishes the job.
    if (id == runningRoutine_) {
        stopRunningRoutine_ = true;
        return;
    }
    for (auto& r : routines_)
        if (r.id == id && r.h) {
            r.h.destroy();
            r.h = {};
        }
}

void World::StopRoutinesOf(GameObject* o, Component* onlyThis) {
    for (auto& r : routines_) {
        // A null onlyThis stops the routines of all components on the object.
        if (!r.h || r.object != o || (onlyThis && r.owner != onlyThis)) continue;
        if (r.id == runningRoutine_) {
            stopRunningRoutine_ = true;
            continue;
        }
        r.h.destroy();
        r.h = {};
    }
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(int index) { LoadScene("scene" + std::to_string(index)); }

void World::LoadScene(const std::string& name) {
    // Checked before anything changes, so an unknown name throws and leaves the present scene
    // running.
    if (!Assets::Get().Scene(name))
        throw ContentError("scenes/" + name + ".json", "", "an existing scene file");
    pendingSceneName_ = name;
    pendingSceneFrame_ = clock_.frameCount;
    // Inside a frame the load waits for the end of Step, since objects of the old scene may still
    // be executing. Between frames it happens at once.
    if (!inFrame_) {
        pendingSceneName_.clear();
        activeSceneName_ = name;
        DoLoadScene(0);
    }
}

void World::LoadSceneAsync(int index) {
    std::string name = "scene" + std::to_string(index);
    if (!Assets::Get().Scene(name))
        throw ContentError("scenes/" + name + ".json", "", "an existing scene file");
    pendingSceneName_ = name;
    // Completes at the destruction point of the next frame (or of the first frame when
    // requested between frames).
    pendingSceneFrame_ = clock_.frameCount + 1;
}

void World::DoLoadScene(int) {
    // Cleared however the load ends (bad content throws out of it).
    struct LoadFlag {
        bool& on;
        explicit LoadFlag(bool& f) : on(f) { on = true; }
        ~LoadFlag() { on = false; }
    } flag(inSceneLoad_);
    ++sceneLoads_;
    const Json* data = Assets::Get().Scene(activeSceneName_);
    for (GameObject* o : objects_)
        if (!o->destroying_ && !o->node_.parent() && !o->dontDestroyOnLoad_)
            destroyQueue_.push_back(o);
    FlushDestroyed();
    const Json& d = *data;
    const std::string file = "scenes/" + activeSceneName_ + ".json";
    activeScene_ =
        activeSceneName_.rfind("scene", 0) == 0 ? std::atoi(activeSceneName_.c_str() + 5) : -1;
    if (d.contains("index"))
        FieldCodec<int>::Read(activeScene_, d["index"], ReadContext{file, "index"});
    BuildScene(d, file);
    CallSystems(&WorldSystem::SceneLoaded, activeScene_);
    sceneStartDue_ = true;
}

void World::BuildScene(const Json& data, const std::string& file) {
    if (data.contains("objects")) {
        const Json& objs = data["objects"];
        if (!objs.is_array()) throw ContentError(file, "objects", "an array of objects");
        for (size_t i = 0; i < objs.size(); ++i) {
            GameObject* o = ObjectBuilder::BuildSceneObject(*this, objs[i], file,
                                                            "objects[" + std::to_string(i) + "]");
            Awaken(o);
        }
    }
    if (data.contains("builders")) {
        const Json& bs = data["builders"];
        if (!bs.is_array()) throw ContentError(file, "builders", "an array");
        for (size_t i = 0; i < bs.size(); ++i) {
            std::string where = "builders[" + std::to_string(i) + "]";
            if (!bs[i].is_object() || !bs[i].contains("type") || !bs[i]["type"].is_string())
                throw ContentError(file, where + ".type", "a builder type name");
            const std::string type = bs[i]["type"].get<std::string>();
            if (auto ob = SceneObjectsBuilders().find(type); ob != SceneObjectsBuilders().end()) {
                const Json objs = ob->second(bs[i], file, where);
                if (!objs.is_array())
                    throw ContentError(file, where, "a builder that makes an array of objects");
                for (size_t k = 0; k < objs.size(); ++k) {
                    GameObject* o = ObjectBuilder::BuildSceneObject(
                        *this, objs[k], file, where + ".objects[" + std::to_string(k) + "]");
                    Awaken(o);
                }
                continue;
            }
            auto it = SceneBuilders().find(type);
            if (it == SceneBuilders().end())
                throw ContentError(file, where + ".type", "a registered scene builder");
            it->second(*this, bs[i], file, where);
        }
    }
}

}  // namespace platform
