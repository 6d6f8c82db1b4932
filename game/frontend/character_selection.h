#pragma once
// The animal selection screen: shows one animal of the catalogue at a time
// (model, picture, name, description), browses the catalogue in a circle,
// buys a locked animal with coins or with diamonds, and starts a mission with
// an unlocked one. Browsing to an unlocked animal makes it the current one at
// once (CurrentPlayer); a locked one leaves CurrentPlayer and selects none.
// Three tabs: customisation (the browser, the only one showing a model),
// attributes and skills. The catalogue is reloaded from its file whenever the
// screen is enabled and saved whenever it is disabled or destroyed.
// Its content binds btnRight to RightClick, btnLeft to LeftClick, the tab
// headers to TopButtonsClick(0..2); the screen binds the rest itself.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"

namespace game {

class CharactersData;
class CoinManager;
class DiamondManager;
class EventHandlerMaps;
class ScreenManager;

class CharacterSelection : public Singleton<CharacterSelection> {
public:
    engine::Ref<CharactersData> charactersData;
    // The models of the catalogue's animals, by position: what characterObject names.
    std::vector<engine::Ref<engine::GameObject>> characterModels;
    engine::Ref<engine::GameObject> mainCamera;  // the shown model stands under it
    engine::Ref<engine::ui::Button> btnPlay;
    engine::Ref<engine::ui::Button> btnBuyWithDiamonds;
    engine::Ref<engine::ui::Button> btnBuyWithCoins;
    engine::Ref<engine::ui::Button> btnSettings;
    engine::Ref<engine::ui::Button> btnShare;
    engine::Ref<engine::ui::Button> btnRate;
    engine::Ref<engine::ui::Button> btnDaimondReward;  // the advert that pays coins
    engine::Ref<engine::ui::Button> btnMaps;           // opens the map screen over this one
    engine::Ref<engine::ui::Text> txtPlayerName;
    engine::Ref<engine::ui::Text> txtPlayerDescription;
    engine::Ref<engine::ui::Text> txtPriceDiamonds;
    engine::Ref<engine::ui::Text> txtPriceCoins;
    engine::Ref<engine::ui::Image> imgCharacterProfile;  // the current animal
    engine::Ref<engine::ui::Image> imgCharacter;         // the shown animal
    engine::Ref<engine::GameObject> winSettings;         // the settings window's template
    engine::Ref<engine::GameObject> winCusomization;
    engine::Ref<engine::GameObject> winAttribute;
    engine::Ref<engine::GameObject> winSkills;
    engine::Ref<engine::GameObject> selectedCustomization;
    engine::Ref<engine::GameObject> selectedAttribute;
    engine::Ref<engine::GameObject> selectedSkills;
    engine::Ref<engine::GameObject> player;  // the shown model; none outside customisation
    int selectedIndex = 0;                   // always a position in the catalogue
    engine::Ref<CoinManager> CoinMngr;
    engine::Ref<DiamondManager> DiamondMngr;
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<EventHandlerMaps> eventHandlerMaps;
    std::string body;  // written on each share

    void RightClick();
    void LeftClick();
    // 0 customisation, 1 attributes, 2 skills; anything else only clicks.
    void TopButtonsClick(int val);
    void OnPlayClick();
    void OnBuyWithDiamondsClick();
    void OnBuyWithCoinsClick();
    void OnSettingsClick();
    void OnRateClick();
    // The store page's web address, offered through the platform's share sheet.
    void OnAndroidTextSharingClick();
    void OnShareClick() { OnAndroidTextSharingClick(); }
    // Puts the navigator on the campaign's start choice, which play starts:
    // when the screen starts, and again when the map screen over it is left by
    // back, so play never starts what was only looked at there.
    void ResetMissionChoice();
    void Dispose();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitPlayer(int index_);
    void PanelActive(const engine::Ref<engine::GameObject>& obj);
    void SetPrice(int val);
    void BuyButtonHandler(bool val);
    // Buys the shown animal with either currency, as one stored step: owned
    // and current once paid, or nothing changed.
    void Buy(bool withCoins);
    int CatalogueSize() const;
    engine::Routine ShareAndroidText();
};

}  // namespace game
