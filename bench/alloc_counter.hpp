#pragma once
// Counts heap allocations made through operator new, so benchmarks can report them per iteration.
#include <atomic>
#include <cstddef>

namespace bench {
std::atomic<size_t>& AllocationCount();
}
