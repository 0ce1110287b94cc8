#pragma once
// What the last frame cost: draw calls and triangles submitted to GL, and the wall-clock
// split of the frame into simulation (World::Step) and drawing (scene, UI, swap). The
// window fills it every frame and shows it on F3; benchmarks and tests read Last().
#include <cstdint>

namespace render {

struct FrameStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int modelInstances = 0;  // primitive parts drawn (all passes)
    int particles = 0;
    double simulationMs = 0;
    double drawMs = 0;
    double frameMs = 0;  // whole frame, events and swap included
    bool gles = false;   // drawn through a GLES 3.0 context

    void ResetCounts() {
        drawCalls = 0;
        triangles = 0;
        modelInstances = 0;
        particles = 0;
    }
    void AddDraw(int64_t tris) {
        ++drawCalls;
        triangles += tris;
    }

    /// The statistics of the last finished frame of the window in this process.
    static FrameStats& Last();
};

}  // namespace render
