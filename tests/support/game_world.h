#pragma once
// A device for game tests: an empty data folder whose preference store is the
// one in use, and an engine context with that folder as its data path and the
// game's texts and windows (content::UseUi) and its controls bound as shipped.
// Restart() ends both and starts them again on the same folder, as a restarted
// application would (nothing runs the quit callbacks).

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/storage/preference_store.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class GameWorld {
public:
    GameWorld();
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    const std::filesystem::path& dataFolder() const { return m_folder.path(); }
    engine::Engine& engine() { return *m_engine; }
    engine::storage::PreferenceStore& prefs() { return *m_store; }
    void Restart();

private:
    void Start();
    void Stop();

    TempDir m_folder;
    std::unique_ptr<engine::storage::PreferenceStore> m_store;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testing_support
