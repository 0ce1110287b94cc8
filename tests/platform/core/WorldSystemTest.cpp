#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

std::vector<std::string> gCalls;

// A system that notes each phase it is called in; `Makes` is created from its first Animate.
template <SystemOrder O, char Name, class Makes = void>
struct Probe : WorldSystem {
    static constexpr SystemOrder kOrder = O;
    explicit Probe(World&) {}
    void Note(const char* phase) { gCalls.push_back(std::string(1, Name) + ":" + phase); }
    void FixedStep(World&) override { Note("fixed"); }
    void Animate(World& w) override {
        Note("animate");
        if constexpr (!std::is_void_v<Makes>) w.System<Makes>();
    }
    void Draw(World&) override { Note("draw"); }
};

std::vector<std::string> Phase(const std::string& phase) {
    std::vector<std::string> out;
    for (auto& c : gCalls)
        if (c.substr(2) == phase) out.push_back(c.substr(0, 1));
    return out;
}

}  // namespace

// Systems run in the order their places state, not in the order they were first used.
TEST(WorldSystem, PhasesRunInTheStatedOrderWhateverTheFirstUse) {
    using Early = Probe<SystemOrder::Input, 'e'>;
    using Mid = Probe<SystemOrder::Physics, 'm'>;
    using Late = Probe<SystemOrder::Cameras, 'l'>;
    TestWorld t(1, 0.02f);  // one fixed step per frame
    t.world.System<Late>();
    t.world.System<Mid>();
    t.world.System<Early>();
    gCalls.clear();
    t.Frames(1);
    const std::vector<std::string> order = {"e", "m", "l"};
    EXPECT_EQ(Phase("fixed"), order);
    EXPECT_EQ(Phase("animate"), order);
    EXPECT_EQ(Phase("draw"), order);
}

// A system made inside a phase: one placed after the caller joins the pass; one placed
// before it waits for the next frame, and the caller and those after it run exactly once.
TEST(WorldSystem, SystemMadeDuringAPhaseNeitherRepeatsNorSkipsOthers) {
    using Before = Probe<SystemOrder::Input, 'b'>;
    using After = Probe<SystemOrder::Audio, 'a'>;
    using Maker = Probe<SystemOrder::Physics, 'm', Before>;
    using MakerOfLater = Probe<SystemOrder::Navigation, 'n', After>;
    using Last = Probe<SystemOrder::Cameras, 'l'>;
    TestWorld t(1, 0.02f);
    t.world.System<Maker>();
    t.world.System<MakerOfLater>();
    t.world.System<Last>();
    gCalls.clear();
    t.Frames(1);
    EXPECT_EQ(Phase("animate"), (std::vector<std::string>{"m", "n", "a", "l"}));
    gCalls.clear();
    t.Frames(1);
    EXPECT_EQ(Phase("animate"), (std::vector<std::string>{"b", "m", "n", "a", "l"}));
}
