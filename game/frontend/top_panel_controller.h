#pragma once
// The bar above the animal selection screen and the map screen: coin and
// diamond totals kept current through the wallets' events, the current
// animal's picture and name, the experience towards the next level, and the
// menu's back button, whose effect follows the screen registry. One panel
// serves both screens: a second copy removes itself when it is created. Its
// content binds btnBack to OnBackButtonClick; the back key presses btnBack
// as a click would, while a player could click it.

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"

namespace game {

class CharactersData;
class CoinManager;
class DiamondManager;
class ScreenManager;

class TopPanelController : public Singleton<TopPanelController> {
public:
    engine::Ref<CharactersData> charactersData;
    engine::Ref<engine::ui::Text> txtCoins;
    engine::Ref<engine::ui::Text> txtDiamonds;
    engine::Ref<engine::ui::Button> btnBack;
    engine::Ref<engine::ui::Button> btnGoldReward;
    engine::Ref<engine::ui::Image> imgPlayerProfile;
    engine::Ref<engine::ui::Text> txtPlayerName;
    engine::Ref<engine::ui::Text> txtLevelUpRequiredScore;  // "150/400"
    engine::Ref<engine::ui::Slider> scoreSlider;
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;

    void UpdateCoins(int coin_);
    void UpdateDiamonds(int diamond_);
    // Picture, name and experience of the animal at CurrentPlayer.
    void GetProfileData();
    void OnBackButtonClick();
    void Dispose();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
