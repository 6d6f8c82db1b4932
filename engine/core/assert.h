#pragma once
// Programming errors in the use of the engine (a dead Ref dereferenced, a bad
// index, a second engine context) stop the program with a message, in every
// build. Game situations never assert; they log.

#include <string_view>

namespace engine {
// Runs once when an assertion fails, after its message and before the program stops: what
// the run was writing (its recording) is kept for whoever looks into the fault. Null: nothing.
using AssertionHook = void (*)();
void SetAssertionHook(AssertionHook hook);
}  // namespace engine

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file,
                               int line);
}  // namespace engine::detail

// Writes "Kestrova assertion failed: <msg>" with the condition and place to
// standard error and aborts. msg is anything convertible to std::string_view.
#define KESTROVA_ASSERT(cond, msg)                                            \
    do {                                                                      \
        if (!(cond)) [[unlikely]] {                                           \
            ::engine::detail::AssertFailed(#cond, (msg), __FILE__, __LINE__); \
        }                                                                     \
    } while (false)
