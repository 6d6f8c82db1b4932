#include "tests/support/game_world.h"

#include "content/ui_content.h"
#include "engine/core/application.h"
#include "engine/storage/preferences.h"
#include "tests/support/shipped_content.h"

namespace testing_support {

GameWorld::GameWorld() {
    Start();
}

GameWorld::~GameWorld() {
    Stop();
}

void GameWorld::Restart() {
    Stop();
    Start();
}

void GameWorld::Start() {
    m_store = engine::storage::PreferenceStore::Open(m_folder.path());
    engine::storage::Preferences::Use(m_store.get());
    m_engine = std::make_unique<engine::Engine>();
    engine::Application::SetPersistentDataPath(m_folder.path().string());
    content::UseUi();
    BindShippedControls();
}

void GameWorld::Stop() {
    m_engine.reset();
    // Unhooked before the reset, so the shared pointer to the store in use never outlives the
    // store.
    engine::storage::Preferences::Use(nullptr);
    m_store.reset();
}

}  // namespace testing_support
