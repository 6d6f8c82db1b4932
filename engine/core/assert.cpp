#include "engine/core/assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::atomic<AssertionHook> g_hook{nullptr};

}  // namespace

void SetAssertionHook(AssertionHook hook) {
    g_hook.store(hook);
}

namespace detail {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    std::fprintf(stderr, "Kestrova assertion failed: %.*s (%s) at %s:%d\n",
                 static_cast<int>(message.size()), message.data(), condition, file, line);
    std::fflush(stderr);
    // Taken, so that an assertion inside the hook stops at once.
    if (AssertionHook hook = g_hook.exchange(nullptr)) {
        hook();
    }
    std::abort();
}

}  // namespace detail

}  // namespace engine
