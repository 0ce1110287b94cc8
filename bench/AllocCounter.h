#pragma once
// Heap allocation counter for benchmarks only: AllocCounter.cpp replaces malloc and its
// relatives (and operator new on top of them) in the benchmark executables, so the
// allocations of Bullet and Detour are counted with the game's own. Read the count before
// and after the code under test.
#include <cstddef>

size_t AllocCount();
/// Allocations made inside fixed steps of the current world only.
size_t FixedStepAllocCount();
/// The same, in scene `index` only (the current world's active scene index, 0..15).
size_t FixedStepAllocCountIn(int index);
/// Allocations made while the current world loads a scene (destroying the old scene's
/// objects, building the new one's), at a frame's end or between frames.
size_t SceneLoadAllocCount();
/// Allocations made inside the current world's frames outside its fixed steps and scene
/// loads: the variable-rate phases (update, animation, late update, interface).
size_t FrameAllocCount();
/// Which allocations TraceAllocations writes out (and counts against its budget).
enum class TraceWhere {
    anywhere,
    fixedSteps,     // inside a fixed step
    playingFrames,  // inside a frame, outside scene loads (fixed steps included)
};
/// Writes the call stack of each of the next `count` allocations made `where` to stderr
/// (finding what still allocates in a step; resolve the addresses with addr2line).
/// Returns how many traces the previous call had left.
int TraceAllocations(int count, TraceWhere where = TraceWhere::anywhere);
