#pragma once
// The gameplay HUD: portrait, name, level and experience (written again
// whenever the mission pays experience), the health bar, the wallets' balances, the radar object
// and the pause button. The balances follow the live wallets that GamePlay pays into, so a payment
// shows at once and there is only one balance. The pause key (pause_key.h) presses the pause button
// while a player could: not under the briefing or a window. So does the game losing the focus
// (on a phone: the app sent to the background): the hunt waits, paused, until the player resumes
// it.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"

namespace game {

class GamePlayUIHandler : public Singleton<GamePlayUIHandler> {
public:
    engine::Ref<engine::ui::Slider> healthSlider;  // its maximum is the scene's
    engine::Ref<engine::ui::Text> txtHealth;
    engine::Ref<engine::ui::Slider> nextLevelSlider;
    engine::Ref<engine::ui::Text> txtnextLevel;
    engine::Ref<engine::ui::Image> imgPlayer;
    engine::Ref<engine::GameObject> miniMap;
    engine::Ref<engine::ui::Text> txtPlayerName;
    engine::Ref<engine::ui::Text> txtPlayerLevel;
    engine::Ref<engine::ui::Text> txtCoins;
    engine::Ref<engine::ui::Text> txtDiamonds;
    engine::Ref<engine::ui::Button> btnPause;
    engine::Ref<engine::GameObject> winPause;  // window template
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;

    void UpdateCoins(int coin);
    void UpdateDiamonds(int diamond);
    void UpdateHealth(int val, int totalval);
    void GetProfileData();
    void OnPauseClick();
    void Dispose();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFocusChanged(bool focused);
};

}  // namespace game
