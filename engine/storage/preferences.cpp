#include "engine/storage/preferences.h"

#include <cstdio>
#include <cstdlib>

namespace engine::storage {

namespace {

PreferenceStore* g_current = nullptr;

}  // namespace

void Preferences::Use(PreferenceStore* store) {
    g_current = store;
}

bool Preferences::InUse() {
    return g_current != nullptr;
}

PreferenceStore& Preferences::Current() {
    if (g_current == nullptr) {
        std::fputs("Preferences::Current: no preference store is in use\n", stderr);
        std::abort();
    }
    return *g_current;
}

}  // namespace engine::storage
