#pragma once
// A component that writes every lifecycle callback it receives into a shared log, so tests
// can assert the exact order in which the world calls components.
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace testing_support {

struct CallLog {
    std::vector<std::string> entries;
    void Add(const std::string& who, const char* what) { entries.push_back(who + ":" + what); }
    void Clear() { entries.clear(); }
};

inline CallLog& Log() {
    static CallLog log;
    return log;
}

class Recorder : public platform::Component {
public:
    std::string label = "r";
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("label", &Recorder::label);
    }
    void Awake() override { Log().Add(label, "Awake"); }
    void OnEnable() override { Log().Add(label, "OnEnable"); }
    void Start() override { Log().Add(label, "Start"); }
    void FixedUpdate() override { Log().Add(label, "FixedUpdate"); }
    void Update() override { Log().Add(label, "Update"); }
    void LateUpdate() override { Log().Add(label, "LateUpdate"); }
    void OnDisable() override { Log().Add(label, "OnDisable"); }
    void OnDestroy() override { Log().Add(label, "OnDestroy"); }
};

}  // namespace testing_support
