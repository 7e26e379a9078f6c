// Counts every heap allocation of the benchmark program, so that benchmarks can show and refuse allocating steps.
#pragma once

#include <cstddef>

namespace bench {

/// Allocations made through operator new since the program started.
size_t AllocationCount();

}  // namespace bench
