/*
 * Reports a failed assertion on standard error and ends the process.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    // The precision bounds the print, since a string_view need not end in a null character.
    std::fprintf(stderr, "Kestrova assertion failed: %.*s (%s) at %s:%d\n",
                 static_cast<int>(message.size()), message.data(), condition, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
