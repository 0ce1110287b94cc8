#pragma once
// A subsystem that takes part in the world's frame (physics, navigation, input, animation,
// UI, audio, drawing). Systems are created on first use by World::System<T>() and live as
// long as the world. Within one phase, systems run in the order SystemOrder states, however
// content happened to touch them first.
namespace platform {

class World;
class GameObject;

/// Where each system runs within every phase it takes part in. Each system names its place
/// as `static constexpr SystemOrder kOrder`.
enum class SystemOrder {
    Input,       // the frame's pointer and key state
    Ui,          // routes the input system's pointer events to controls and colliders
    Physics,     // fixed step: contacts and trigger callbacks; first after a scene load
    Navigation,  // fixed step after physics (agents see this step's obstacles); agents move
                 // after Update; the navigation mesh is built from the loaded scene
    Animation,   // animators advance and fire timed events (which may start effects)
    Gfx,         // particles advance after the events that started them
    Audio,
    Cameras,
    Watchers,  // tools that look at what each phase did: last in every phase
};

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// After the fixed-step callbacks of each fixed step (physics and trigger callbacks).
    virtual void FixedStep(World& /*world*/) {}
    /// Once per frame after the fixed steps, before Update (input, pointer routing).
    virtual void Input(World& /*world*/) {}
    /// After the components' Update (navigation agents move their nodes).
    virtual void AfterUpdate(World& /*world*/) {}
    /// After delayed calls and routines (animators advance, timed events fire).
    virtual void Animate(World& /*world*/) {}
    /// The GUI pass, after the components' OnGUI.
    virtual void Gui(World& /*world*/) {}
    /// Drawing, last in the frame.
    virtual void Draw(World& /*world*/) {}
    /// Right after a scene's objects were built (navigation mesh build).
    virtual void SceneLoaded(World& /*world*/, int /*sceneIndex*/) {}
};

}  // namespace platform
