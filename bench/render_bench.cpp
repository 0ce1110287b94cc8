// The platform half of drawing a crowd: posing 50 primitive figures (what the renderer does
// per unit every frame before filling its instance buffers) and stepping their particle
// emitters, with the heap allocations a steady-state frame makes. The GL half is measured
// by the window's frame statistics (F3, render::FrameStats).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/content/Assets.h"
#include "platform/core/World.h"
#include "platform/gfx/GfxSystem.h"
#include "platform/gfx/ModelPose.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/gfx/ParticleEmitter.h"
#include "platform/loop/HeadlessDriver.h"

using namespace platform;

namespace {

const ModelAsset* Knight() {
    Assets::EnsureDefaultContent();
    return Assets::Get().Find<ModelAsset>("demo_knight");
}

void BM_PoseFiftyFigures(benchmark::State& state) {
    const ModelAsset* model = Knight();
    if (!model) {
        state.SkipWithError("demo_knight model missing");
        return;
    }
    World world;
    HeadlessDriver driver(world, 1, 1.0f / 60.0f, HeadlessDriver::Drawing::Done);
    const char* states[] = {"idle",  "run",      "attack", "attack2",
                            "skill", "ultimate", "hit",    "death"};
    for (int i = 0; i < 50; ++i) {
        auto* r = world.CreateObject("unit")->AddComponent<ModelRenderer>();
        r->model = model;
        r->poseState = states[i % 8];
    }
    driver.Frames(2);
    std::vector<Mat4> placements;
    placements.reserve(model->parts.size());
    auto& gfx = world.System<GfxSystem>();
    size_t before = AllocCount();
    long frames = 0;
    for (auto _ : state) {
        for (ModelRenderer* r : gfx.renderers()) {
            ModelPose::PartPlacements(*r->model, r->CurrentPose(), placements);
            benchmark::DoNotOptimize(placements.data());
        }
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocCount() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_PoseFiftyFigures);

void BM_FiftyEmittersStep(benchmark::State& state) {
    World world;
    HeadlessDriver driver(world, 1, 1.0f / 60.0f, HeadlessDriver::Drawing::Done);
    for (int i = 0; i < 50; ++i) {
        auto* e = world.CreateObject("fx")->AddComponent<ParticleEmitter>();
        e->rate = 40;
        e->maxParticles = 60;
        e->lifetime = 1.5f;
        e->upSpeed = 1;
    }
    driver.Frames(180);  // full emitters
    size_t before = AllocCount();
    long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocCount() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_FiftyEmittersStep);

}  // namespace
