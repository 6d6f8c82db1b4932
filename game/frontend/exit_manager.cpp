#include "game/frontend/exit_manager.h"

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "game/common/screen_widgets.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/sound_manager.h"

namespace game {

void ExitManager::Start() {
    MainMenu::isExit = true;
    screen_widgets::Bind(btnYes, this, &ExitManager::OnYesClick);
    screen_widgets::Bind(btnNo, this, &ExitManager::OnNoClick);
}

void ExitManager::OnYesClick() {
    engine::Application::Quit();
}

void ExitManager::OnNoClick() {
    Dispose();
    PlayClick(SoundManager::other);
}

void ExitManager::Dispose() {
    MainMenu::isExit = false;
    engine::Destroy(gameObject());
}

// Covers closing by other means than the no button; otherwise isExit would stay set and block the
// back key.
void ExitManager::OnDisable() {
    Dispose();
}

}  // namespace game
