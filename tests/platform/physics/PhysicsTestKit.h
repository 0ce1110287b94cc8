/*
 * Builds scene objects for physics tests and gathers their callbacks in one process-wide log,
 * which Listener writes, Count reads and other test components may add to. Make creates a bare
 * object, and each Add function attaches one component and returns it, so a test can adjust it
 * further before stepping the world. The log outlives every World, so a test that counts entries
 * clears it before it starts.
 */
#pragma once
// Small helpers shared by the physics tests: objects with one collider, and a listener that
// writes every trigger and collision call into a log as "who:Kind:other".
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

// A static local in an inline function is one object across all source files that include this
// header.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> log;
    return log;
}

class Listener : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& o) override { Add("Enter", o); }
    void OnTriggerStay(platform::Collider& o) override { Add("Stay", o); }
    void OnTriggerExit(platform::Collider& o) override { Add("Exit", o); }
    // Logged as "Collide", not "Enter", so solid contact and trigger entry of the same pair count
    // apart: "ball:Collide:floor" against "ball:Enter:floor".
    void OnCollisionEnter(platform::Collider& o) override { Add("Collide", o); }

private:
    void Add(const char* kind, platform::Collider& o) {
        Calls().push_back(name() + ":" + kind + ":" + o.name());
    }
};

inline platform::GameObject* Make(platform::World& w, const std::string& name, platform::Vec3 pos) {
    platform::GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(pos);
    return o;
}

inline platform::SphereCollider* AddSphere(platform::GameObject* o, float r, bool trigger = false) {
    auto* c = o->AddComponent<platform::SphereCollider>();
    c->radius = r;
    c->isTrigger = trigger;
    return c;
}

inline platform::BoxCollider* AddBox(platform::GameObject* o, platform::Vec3 size,
                                     bool trigger = false) {
    auto* c = o->AddComponent<platform::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

inline platform::Rigidbody* AddKinematic(platform::GameObject* o) {
    auto* rb = o->AddComponent<platform::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    return rb;
}

/// Count of log entries equal to s.
inline int Count(const std::string& s) {
    int n = 0;
    for (auto& e : Calls()) n += e == s ? 1 : 0;
    return n;
}

}  // namespace physics_test
