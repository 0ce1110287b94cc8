#pragma once
// Heap allocation counter for benchmarks only: AllocCounter.cpp replaces malloc and its
// relatives (and operator new on top of them) in the benchmark executables, so the
// allocations of Bullet and Detour are counted with the game's own. Read the count before
// and after the code under test.
#include <cstddef>

size_t AllocCount();
/// Allocations made inside fixed steps of the current world only.
size_t FixedStepAllocCount();
/// Writes the call stack of each of the next `count` allocations to stderr (finding what
/// still allocates in a step; resolve the addresses with addr2line). Returns how many
/// traces the previous call had left. With fixedStepsOnly, only allocations made inside a
/// fixed step are traced (and counted against `count`).
int TraceAllocations(int count, bool fixedStepsOnly = false);
