/*
 * Counts calls to the global operator new, which it replaces with one built on malloc.
 */
#include "alloc_counter.hpp"

#include <cstdlib>
#include <new>

namespace bench {
std::atomic<size_t>& AllocationCount() {
    static std::atomic<size_t> count{0};
    return count;
}
}  // namespace bench

void* operator new(std::size_t n) {
    bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request must also yield a non-null pointer.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
