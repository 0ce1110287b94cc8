#pragma once
// Heap allocation counter for benchmarks only: AllocCounter.cpp replaces malloc and its
// relatives (and operator new on top of them) in the benchmark executables, so the
// allocations of Bullet and Detour are counted with the game's own. Read the count before
// and after the code under test.
#include <cstddef>

size_t AllocCount();
