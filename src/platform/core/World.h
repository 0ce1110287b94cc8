#pragma once
// The world: every live object, the clock, the scheduler of delayed calls and routines,
// the systems and the scenes. There is one current world (World::Current()); game code
// reaches it through the static helpers (Time, Random, World::Current()).
//
// One frame (Step), in this order:
//   1. start pass (Start of components that are active and enabled and not yet started)
//   2. each fixed step that is due (scaled time, 0.02 s each; none at time scale 0):
//        FixedUpdate of components, then each system's FixedStep (physics, triggers)
//   3. systems' Input (pointer and keys)
//   4. start pass, components' Update, systems' AfterUpdate (navigation)
//   5. delayed and repeating calls that are due, in due-time order
//   6. routines whose wait is over
//   7. systems' Animate (timed animation events fire here)
//   8. components' LateUpdate
//   9. GUI pass: components' OnGUI, systems' Gui
//  10. systems' Draw
//  11. destruction point: objects destroyed this frame are torn down; a requested scene
//      load happens here.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/content/Json.h"
#include "platform/core/GameObject.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world (the last one constructed and not yet destroyed).
    static World& Current();
    static bool HasCurrent();

    // --- objects ---
    /// A new empty active root object at the origin.
    GameObject* CreateObject(std::string name);
    /// Clones original (a template or a live object) with its whole subtree and fresh
    /// components whose registered fields are copied. References inside the cloned tree
    /// point into the clone. The clone keeps the original's name. Awake runs on every new
    /// component, OnEnable on those active.
    GameObject* Instantiate(const GameObject& original);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Node* parent = nullptr);
    /// Deferred to the destruction point (or after delay seconds of scaled time).
    void Destroy(GameObject* obj, float delay = 0.0f);
    /// Deferred removal of one component.
    void Destroy(Component* c);
    /// First active root-level-or-not object with that name; nullptr when none.
    GameObject* Find(std::string_view name) const;
    /// All live objects in creation order (includes inactive ones).
    const std::vector<GameObject*>& objects() const { return objects_; }

    // --- systems ---
    /// The world's system S, created on first use; it runs in its phases at the place
    /// S::kOrder states.
    template <class S>
    S& System() {
        if (S* s = FindSystem<S>()) return *s;
        auto made = std::make_unique<S>(*this);  // may create the systems it relies on
        S& s = *made;
        AddSystem(typeid(S), S::kOrder, std::move(made));
        return s;
    }
    template <class S>
    S* FindSystem() const {
        return static_cast<S*>(FindSystem(typeid(S)));
    }

    // --- frame ---
    /// Runs one frame with the given unscaled delta in seconds (callers cap it).
    void Step(float unscaledDelta);

    // --- scenes ---
    /// Scene files: content/scenes/scene<N>.json, read through the asset store. A load
    /// destroys every object that does not survive scene loads, then builds the scene's
    /// objects. LoadScene happens at this frame's destruction point (at once when called
    /// outside a frame); LoadSceneAsync completes at the destruction point of the next frame.
    void LoadScene(int index);
    void LoadSceneAsync(int index);
    /// Loads a scene file by name ("arena", a test scene) the same way as LoadScene; its
    /// index is the file's "index" field, or -1.
    void LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeSceneName_; }
    /// Registers a builder for scene records {"type": name, ...} in a scene's "builders"
    /// list; it runs after the scene's objects are built (static registration is fine). It
    /// is handed the record, the scene file and the record's field path (for its errors).
    using SceneBuilder = std::function<void(World&, const Json& record, const std::string& file,
                                            const std::string& where)>;
    /// A builder that produces data only: handed the record, the scene file and the
    /// record's field path (for its errors), it returns an array of scene object entries,
    /// which are built and woken like the scene's own. Throws ContentError for a bad record.
    using SceneObjectsBuilder =
        std::function<Json(const Json& record, const std::string& file, const std::string& where)>;
    static bool RegisterSceneObjectsBuilder(const std::string& type, SceneObjectsBuilder builder);
    static bool RegisterSceneBuilder(const std::string& type, SceneBuilder builder);
    /// Index of the running scene, -1 before any load.
    int activeSceneIndex() const { return activeScene_; }
    bool isLoadingScene() const { return !pendingSceneName_.empty(); }
    /// True while a load destroys the old scene's objects, builds the new one's and starts
    /// them (in the next frame's first start pass), and the number of loads done so far:
    /// benchmarks count a load's allocations apart from the frames that play.
    bool inSceneLoad() const { return inSceneLoad_; }
    long sceneLoadCount() const { return sceneLoads_; }
    /// True inside Step (the frame's phases and its scene load), false between frames.
    bool inFrame() const { return inFrame_; }

    // --- clock (read through Time) ---
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        long frameCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
    };
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // --- drawing ---
    /// Whether anything draws this world (a window, a test looking at what would be drawn).
    /// When nothing does, systems skip the work whose only reader is drawing: particles,
    /// the UI's layout and draw list, the GUI labels. Whatever game code reads still
    /// happens either way, so a seeded run plays out the same. Default: drawn.
    void SetDrawn(bool drawn) { drawn_ = drawn; }
    bool drawn() const { return drawn_; }

    /// Number of delayed calls and routines pending (benchmarks, tests).
    size_t pendingInvokeCount() const;
    size_t routineCount() const { return routines_.size(); }

private:
    friend class Component;
    friend class GameObject;
    friend class ObjectBuilder;
    friend class Node;

    struct InvokeEntry {
        double due;
        uint64_t seq;
        float period;  // < 0: once
        const char* name;
        Component* target;
        Handle targetHandle;
        Component::Method fn;
        bool alive;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        Handle ownerHandle;
        GameObject* object;
        Routine::Handle h;
    };

    void RegisterObject(GameObject* o);
    void RegisterComponent(Component* c);
    void AddSystem(const std::type_info& type, SystemOrder order, std::unique_ptr<WorldSystem> s);
    WorldSystem* FindSystem(const std::type_info& type) const;
    /// Whether c takes part in the frame's callbacks: started, enabled, not being destroyed,
    /// on an active object.
    static bool Runs(const Component* c);
    /// The frame passes that call components, each with the list of components whose
    /// class overrides its call (creation order, nullptr = gone).
    enum Pass { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kGuiPass, kPassCount };
    /// fn on every component of the pass's list that runs, in creation order; components
    /// created meanwhile wait for the next pass.
    void CallComponents(Pass pass, void (Component::*fn)());
    /// Drops gone components (nullptr) from the pass lists.
    void CompactComponentLists();
    /// fn on every system, in their stated order.
    template <class... Args>
    void CallSystems(void (WorldSystem::*fn)(World&, Args...), Args... args);
    void StartPass();
    void RunFixedSteps();
    void RunInvokes();
    void RunRoutines();
    void ResumeRoutine(size_t i);
    void FlushDestroyed();
    void TearDown(GameObject* o, size_t depth = 0);
    void DoLoadScene(int index);
    void StopRoutinesOf(GameObject* o, Component* onlyThis);
    /// Awake for every component of a freshly built subtree, then activation.
    void Awaken(GameObject* root);
    void BuildScene(const Json& data, const std::string& file);
    void CancelInvokesOf(Component* c, const char* nameOrNull);
    bool HasInvoke(const Component* c, const char* nameOrNull) const;
    void Schedule(Component* c, const char* name, float delay, float period, Component::Method fn);
    RoutineId AddRoutine(Component* owner, Routine r);
    void RemoveRoutine(RoutineId id);
    void DestroyDelayed();

    static World* current_;
    World* previous_ = nullptr;

    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // every live object, creation order
    std::vector<GameObject*> objects_;
    std::array<std::vector<Component*>, kPassCount> passLists_;
    std::vector<Component*> pendingStart_;
    // Set whenever a pending component may have become ready to start (a component added
    // or enabled, an object activated); the start pass skips its walk otherwise.
    bool startDue_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // What FlushDestroyed is working through; swapped with the queues so both keep their
    // capacity and a destruction during a fight takes nothing from the heap.
    std::vector<GameObject*> flushingObjects_;
    // TearDown's copy of each level's child list, kept from flush to flush (one per depth).
    std::vector<std::vector<Node*>> tearDownKids_;
    std::vector<Component*> flushingComponents_;
    std::vector<std::pair<double, Handle>> delayedDestroys_;  // (due, object handle)

    std::vector<uint32_t> invokeHeap_;  // indices into invokes_, min-heap by (due, seq)
    std::vector<InvokeEntry> invokes_;
    // The target of each live entry of invokes_ (nullptr for a dead or free one): what a
    // cancel looks for, packed so that the search reads a few lines, not every entry.
    std::vector<Component*> invokeTargets_;
    std::vector<uint32_t> freeInvokes_;
    uint64_t invokeSeq_ = 0;

    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;

    struct SystemSlot {
        SystemOrder order;
        std::unique_ptr<WorldSystem> system;
    };
    std::vector<SystemSlot> systems_;  // sorted by order
    // Each system by its type. Game code asks for systems many times a frame (every input
    // query does) and a world has about ten: a short list searched by the type's address
    // costs a few compares, where a map ordered by type compared two type names a step.
    std::vector<std::pair<const std::type_info*, WorldSystem*>> systemIndex_;

    int activeScene_ = -1;
    std::string activeSceneName_;
    int pendingScene_ = -1;
    std::string pendingSceneName_;
    RoutineId runningRoutine_ = 0;
    bool stopRunningRoutine_ = false;
    long pendingSceneFrame_ = 0;  // frame at whose end the pending load happens
    bool inFrame_ = false;
    bool inSceneLoad_ = false;
    bool sceneStartDue_ = false;  // the loaded scene's objects start in the next start pass
    long sceneLoads_ = 0;
    bool inFlush_ = false;
    bool drawn_ = true;
};

}  // namespace platform
