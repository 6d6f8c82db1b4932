#include "game/frontend/main_menu.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/common/screen_widgets.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"

namespace game {

using namespace screen_widgets;

void MainMenu::Awake() {
    Singleton::Awake();
    screenMngr = engine::FindObjectOfType<ScreenManager>();
}

void MainMenu::OnEnable() {
    if (screenMngr) {
        screenMngr->screens = Screens::Menu;
    }
}

void MainMenu::Start() {
    if (screenMngr) {
        coinManager = screenMngr->GetComponent<CoinManager>();
        diamondManager = screenMngr->GetComponent<DiamondManager>();
    }
    if (diamondManager) {
        Write(DiamondsText, std::to_string(diamondManager->Diamond()));
    }
    if (coinManager) {
        Write(CoinText, std::to_string(coinManager->Coin()));
    }
    // Only a stored 1 counts as accepted; any other value shows the notice.
    Show(Privacypolicy, GlobalValue::Privacypoilcy() != 1);
}

void MainMenu::Update() {
    // Held, not pressed this frame: the dialog's isExit is what keeps it to one.
    // A press another screen used up (the back that opened this menu) is not held.
    if (!isExit && engine::Input::GetBackKey()) {
        OnExitClick();
    }
}

void MainMenu::OnExitClick() {
    if (winExit) {
        engine::Instantiate(*winExit);
    }
    PlayClick(SoundManager::other);
}

void MainMenu::AcceptPrivacy() {
    Show(Privacypolicy, false);
    // Storing 1 is what keeps the notice hidden at the next start.
    GlobalValue::SetPrivacypoilcy(1);
}

void MainMenu::Decline() {
    engine::Application::Quit();
}

void MainMenu::Play() {
    // The next screen is requested before this menu is destroyed.
    UIManager::Instance().InitCharacterSelection();
    PlayClick(SoundManager::play);
    Dispose();
}

void MainMenu::Dispose() {
    engine::Destroy(gameObject());
    // The model belongs to UIManager rather than to this object, so it needs its own Destroy.
    // Either may already be gone, hence both checks.
    if (const auto builder = engine::FindObjectOfType<UIManager>(); builder && builder->Character) {
        engine::Destroy(*builder->Character);
    }
}

void MainMenu::OnDisable() {
    Dispose();
}

}  // namespace game
