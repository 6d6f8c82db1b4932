#include "engine/core/resource_usage.h"

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "engine/core/object_registry_local.h"

// The sanitizers' allocator takes the place of malloc's: its own count is the true one there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTROVA_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KESTROVA_SANITIZER_HEAP 1
#endif
#endif
#ifdef KESTROVA_SANITIZER_HEAP
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has the call but its packages leave out the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace engine {
namespace {

std::size_t HeapInUse() {
#ifdef KESTROVA_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t OpenFiles() {
    std::error_code fault;
    std::size_t open = 0;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", fault), end;
         !fault && entry != end; entry.increment(fault)) {
        ++open;
    }
    // The listing's own descriptor was open while it was read.
    return open > 0 ? open - 1 : 0;
}

}  // namespace

ResourceUsage MeasureResourceUsage() {
    return {.objects = detail::CurrentObjects().live(),
            .heapBytes = HeapInUse(),
            .openFiles = OpenFiles()};
}

std::string Describe(const ResourceUsage& usage) {
    char heap[32];
    std::snprintf(heap, sizeof heap, "%.2f", static_cast<double>(usage.heapBytes) / 1e6);
    return "objects " + std::to_string(usage.objects) + ", heap " + heap + " MB, open files " +
           std::to_string(usage.openFiles);
}

}  // namespace engine
