#include "engine/storage/crash_point.h"

#include <signal.h>

namespace engine::storage {

namespace {

int g_writesLeft = 0;

}  // namespace

void CrashAfterDurableWrites(int writes) {
    g_writesLeft = writes > 0 ? writes : 0;
}

void CountDurableWrite() {
    if (g_writesLeft > 0 && --g_writesLeft == 0) {
        ::raise(SIGKILL);
    }
}

}  // namespace engine::storage
