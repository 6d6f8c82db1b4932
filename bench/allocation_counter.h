#pragma once
// Counts heap allocations of the whole program: include it in exactly one
// source of a benchmark program. It replaces the global operator new, so
// allocations() read before and after a piece of work tell what it allocated.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<std::size_t> g_allocations{0};
inline std::size_t allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace bench_support

// GCC sees the replaced new and delete side by side and takes malloc and free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
