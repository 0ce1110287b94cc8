#pragma once
// Heap allocation counter for benchmarks only: AllocCounter.cpp replaces the global
// operator new of the benchmark executables. Read the count before and after the code
// under test.
#include <cstddef>

size_t AllocCount();
/// Allocations made inside fixed steps of the current world only.
size_t FixedStepAllocCount();
