#include "game/frontend/character_selection.h"

#include "engine/core/world.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/top_panel_controller.h"
#include "game/frontend/ui_manager.h"

namespace game {
namespace {

void CloseTopPanel() {
    if (const auto panel = engine::FindObjectOfType<TopPanelController>()) {
        panel->Dispose();
    }
}

}  // namespace

void CharacterSelection::OnEnable() {
    if (const auto registry = engine::FindObjectOfType<ScreenManager>()) {
        registry->screens = Screens::CharacterSelection;
    }
}

void CharacterSelection::Start() {
    if (btnPlay) {
        btnPlay->onClick.AddListener(this, &CharacterSelection::OnPlayClick);
    }
    if (btnSettings) {
        btnSettings->onClick.AddListener(this, &CharacterSelection::OnSettingsClick);
    }
}

void CharacterSelection::OnPlayClick() {
    UIManager::Instance().InitLoading();
    CloseTopPanel();
    Dispose();
}

void CharacterSelection::OnSettingsClick() {
    if (winSettings) {
        engine::Instantiate(*winSettings);
    }
    PlayClick(SoundManager::other);
    CloseTopPanel();
    if (UIManager::Instance().cam) {
        UIManager::Instance().cam->SetActive(true);
    }
    Dispose();
}

void CharacterSelection::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
