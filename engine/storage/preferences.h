#pragma once
// The one preference store the running game uses. The app opens the store in
// the data folder at start and hands it over with Use; test fixtures hand
// over a store of their own. The store stays owned by whoever opened it.

#include "engine/storage/preference_store.h"

namespace engine::storage {

class Preferences {
public:
    static void Use(PreferenceStore* store);  // nullptr: none (before the owner destroys it)
    static bool InUse();
    // The store handed over last. Asking when there is none is a programming
    // error and stops the program with a message.
    static PreferenceStore& Current();
};

}  // namespace engine::storage
