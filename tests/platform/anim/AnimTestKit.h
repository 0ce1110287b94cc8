#pragma once
#include "support/TempDir.h"
// Shared pieces of the animation tests: a component that logs the timed events it
// receives, and loading of animation content from the fixture folder or from text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace anim_test {

/// Logs "Hit" events as their argument and "Ping" as "ping"; onEvent runs after logging.
class EventLog : public platform::Component {
public:
    std::vector<std::string> log;
    std::function<void(const std::string&)> onEvent;
    void Hit(const std::string& arg) {
        log.push_back(arg);
        if (onEvent) onEvent(arg);
    }
    void Ping() {
        log.push_back("ping");
        if (onEvent) onEvent("ping");
    }
};
/// Gets "Hit" through the handler registered for its base class.
class DerivedLog : public EventLog {};

/// Loads tests/data/anim/<name> into a cleared asset store.
inline void LoadFixture(const std::string& name) {
    platform::Assets::Get().Clear();
    platform::Assets::Get().LoadFolder(std::string(RIFTROOMS_TEST_DATA_DIR) + "/anim/" + name);
}

/// Writes text as <tmp>/<dir>/anim/<file> and loads that folder into a cleared store.
inline void LoadText(const std::string& text, const std::string& file = "case.json") {
    namespace fs = std::filesystem;
    fs::path dir = testing_support::UniqueTempDir("anim_case");
    fs::remove_all(dir);
    fs::create_directories(dir / "anim");
    std::ofstream(dir / "anim" / file) << text;
    platform::Assets::Get().Clear();
    platform::Assets::Get().LoadFolder(dir.string());
}

/// An object with an EventLog and an Animator running the named controller.
struct Actor {
    platform::GameObject* obj;
    EventLog* events;
    platform::Animator* anim;
};
inline Actor MakeActor(platform::World& w, const char* controller, bool derivedLog = false) {
    Actor a;
    a.obj = w.CreateObject("actor");
    a.events = derivedLog ? a.obj->AddComponent<DerivedLog>() : a.obj->AddComponent<EventLog>();
    a.anim = a.obj->AddComponent<platform::Animator>();
    a.anim->controller = platform::Assets::Get().Find<platform::AnimatorController>(controller);
    EXPECT_NE(a.anim->controller, nullptr) << controller;
    return a;
}

/// Runs frames of dt seconds.
inline void RunFrames(platform::World& w, float dt, int frames) {
    for (int i = 0; i < frames; ++i) w.Step(dt);
}

}  // namespace anim_test
