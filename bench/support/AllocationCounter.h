#pragma once
// Counts heap allocations, for benchmarks that promise none in steady state. It replaces the
// global operator new, so include it in exactly one source file of a benchmark binary.

#include <atomic>
#include <cstdlib>
#include <new>

namespace wl::bench {
inline std::atomic<long> allocations{0};
}  // namespace wl::bench

void* operator new(std::size_t size) {
    wl::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
