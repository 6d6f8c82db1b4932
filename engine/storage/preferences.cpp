/*
 * Keeps a plain, unowned pointer to the store in use, so Use must come before Current and must be
 * called again before that store is destroyed.
 */
#include "engine/storage/preferences.h"

#include "engine/core/assert.h"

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
    KESTROVA_ASSERT(g_current != nullptr, "no preference store is in use");
    return *g_current;
}

}  // namespace engine::storage
