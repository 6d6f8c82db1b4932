#include "game/frontend/character_selection.h"

#include "engine/core/application.h"
#include "engine/core/texts.h"
#include "engine/core/world.h"
#include "game/adverts/ads_manager.h"
#include "game/campaign/event_handler_maps.h"
#include "game/common/screen_widgets.h"
#include "game/common/sound_names.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/top_panel_controller.h"
#include "game/frontend/ui_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/effect_sound.h"
#include "game/state/global_value.h"
#include "game/state/stored_step.h"
#include "packages/android_bridge/android_bridge.h"

namespace game {
namespace {

using namespace screen_widgets;

void CloseTopPanel() {
    if (const auto panel = engine::FindObjectOfType<TopPanelController>()) {
        panel->Dispose();
    }
}

void RefreshTopPanel() {
    if (const auto panel = engine::FindObjectOfType<TopPanelController>()) {
        panel->GetProfileData();
    }
}

}  // namespace

void CharacterSelection::Awake() {
    Singleton::Awake();
    // When the base class has marked this object for destruction, the rest is skipped, so an
    // object about to vanish binds no buttons.
    if (gameObject().scheduledForDestruction()) {
        return;
    }
    // The managers are components of the same object as ScreenManager. Without it they stay null,
    // and the buy handlers then do no more than play the click sound.
    screenMngr = engine::FindObjectOfType<ScreenManager>();
    if (screenMngr) {
        eventHandlerMaps = screenMngr->GetComponent<EventHandlerMaps>();
        CoinMngr = screenMngr->GetComponent<CoinManager>();
        DiamondMngr = screenMngr->GetComponent<DiamondManager>();
    }
    Bind(btnPlay, this, &CharacterSelection::OnPlayClick);
    Bind(btnBuyWithDiamonds, this, &CharacterSelection::OnBuyWithDiamondsClick);
    Bind(btnBuyWithCoins, this, &CharacterSelection::OnBuyWithCoinsClick);
    Bind(btnSettings, this, &CharacterSelection::OnSettingsClick);
    Bind(btnRate, this, &CharacterSelection::OnRateClick);
    Bind(btnShare, this, &CharacterSelection::OnAndroidTextSharingClick);
    Bind(btnMaps, &UIManager::Instance(), &UIManager::InitMaps);
    // Despite its name, the advert that pays coins.
    if (btnDaimondReward && AdsManager::Instence) {
        btnDaimondReward->onClick.AddListener(AdsManager::Instence.get(), &AdsManager::GetGold);
    }
}

void CharacterSelection::OnEnable() {
    if (screenMngr) {
        screenMngr->screens = Screens::CharacterSelection;
    }
    // Start reads the catalogue's size and entries, so the reload has to come before it.
    if (charactersData) {
        charactersData->LoadGameData();
    }
}

void CharacterSelection::Start() {
    selectedIndex = GlobalValue::CurrentPlayer();
    // A stored position the catalogue does not have (a smaller catalogue in an
    // update) starts the browser at the first animal instead of past the list.
    if (selectedIndex < 0 || selectedIndex >= CatalogueSize()) {
        selectedIndex = 0;
    }
    PanelActive(winCusomization);
    Show(selectedCustomization, true);
    InitPlayer(selectedIndex);
    ResetMissionChoice();
}

void CharacterSelection::ResetMissionChoice() {
    if (!eventHandlerMaps || !eventHandlerMaps->mapsData ||
        eventHandlerMaps->mapsData->maps.empty()) {
        return;
    }
    eventHandlerMaps->UpdateSelectedMission();
    // A start choice can be locked when the stored progress and the campaign
    // disagree (a map added since the record was written): play cannot be
    // pressed then.
    SetInteractable(btnPlay, eventHandlerMaps->CanStartActiveMission());
}

void CharacterSelection::OnDisable() {
    if (charactersData) {
        charactersData->SaveCharacterData();
    }
}

void CharacterSelection::OnDestroy() {
    OnDisable();
}

// A missing catalogue counts as empty, which makes InitPlayer and the buy handlers reject every
// index before they touch charactersData.
int CharacterSelection::CatalogueSize() const {
    return charactersData ? static_cast<int>(charactersData->characters.size()) : 0;
}

void CharacterSelection::PanelActive(const engine::Ref<engine::GameObject>& obj) {
    if (player) {
        engine::Destroy(*player);
        player = nullptr;
    }
    // Everything is hidden first and one panel shown afterwards, so the previous tab need not be
    // remembered. The tab's marker is left to the caller, as it was hidden here too.
    for (const auto* tab : {&winCusomization, &winAttribute, &winSkills, &selectedCustomization,
                            &selectedAttribute, &selectedSkills}) {
        Show(*tab, false);
    }
    Show(obj, true);
}

void CharacterSelection::InitPlayer(int index_) {
    // This range check also covers SetPrice and the direct access to charactersData below.
    if (index_ < 0 || index_ >= CatalogueSize()) {
        return;
    }
    const auto i = static_cast<std::size_t>(index_);
    if (player) {
        engine::Destroy(*player);
        player = nullptr;
    }
    // The list of models may be shorter than the catalogue or have gaps. Such an animal still gets
    // its picture, texts and buttons, just no model.
    if (i < characterModels.size() && characterModels[i]) {
        player = engine::Instantiate(*characterModels[i],
                                     mainCamera ? &mainCamera->transform() : nullptr);
    }
    std::vector<Characters>& all = charactersData->characters;
    Characters& shown = all[i];
    if (imgCharacter) {
        imgCharacter->SetSprite(shown.characterShownSprite);
    }
    Write(txtPlayerName, shown.name);
    Write(txtPlayerDescription, shown.playerDescription);
    // Clearing every entry first leaves at most one selected. For a locked animal none is selected
    // afterwards, while the stored current player remains the last unlocked one shown.
    for (Characters& entry : all) {
        entry.selected = false;
    }
    if (shown.unlock) {
        shown.selected = true;
        BuyButtonHandler(false);
    } else {
        SetPrice(index_);
        BuyButtonHandler(true);
    }
    // The flag was cleared above and set again only for an unlocked animal, so a locked one never
    // reaches the stored position or the profile picture.
    if (shown.selected) {
        GlobalValue::SetCurrentPlayer(index_);
        if (imgCharacterProfile) {
            imgCharacterProfile->SetSprite(shown.characterShownSprite);
        }
        RefreshTopPanel();
    }
}

// Does not check the position itself; InitPlayer has done so before calling.
void CharacterSelection::SetPrice(int val) {
    const Characters& entry = charactersData->characters[static_cast<std::size_t>(val)];
    Write(txtPriceCoins, std::to_string(entry.priceCoins));
    Write(txtPriceDiamonds, std::to_string(entry.priceDiamonds));
}

// Buying and playing exclude each other: true shows both buy buttons and hides play, false does
// the reverse.
void CharacterSelection::BuyButtonHandler(bool val) {
    ShowWidget(btnBuyWithCoins, val);
    ShowWidget(btnBuyWithDiamonds, val);
    ShowWidget(btnPlay, !val);
}

void CharacterSelection::RightClick() {
    PlayClick(SoundManager::play);
    // Wraps at the end: with 4 animals, position 2 goes to 3 and position 3 goes to 0. LeftClick
    // mirrors this, from 0 to 3.
    selectedIndex = selectedIndex < CatalogueSize() - 1 ? selectedIndex + 1 : 0;
    InitPlayer(selectedIndex);
}

void CharacterSelection::LeftClick() {
    PlayClick(SoundManager::play);
    selectedIndex = selectedIndex <= 0 ? CatalogueSize() - 1 : selectedIndex - 1;
    InitPlayer(selectedIndex);
}

void CharacterSelection::TopButtonsClick(int val) {
    PlayClick(SoundManager::other);
    switch (val) {
        case 0:
            PanelActive(winCusomization);
            Show(selectedCustomization, true);
            // Switching tabs destroyed the model, so returning to this tab has to build it again
            // for the position last browsed to.
            InitPlayer(selectedIndex);
            break;
        case 1:
            PanelActive(winAttribute);
            Show(selectedAttribute, true);
            break;
        case 2:
            PanelActive(winSkills);
            Show(selectedSkills, true);
            break;
        default:
            break;
    }
}

void CharacterSelection::Buy(bool withCoins) {
    if (selectedIndex < 0 || selectedIndex >= CatalogueSize()) {
        return;
    }
    Characters& entry = charactersData->characters[static_cast<std::size_t>(selectedIndex)];
    const int price = withCoins ? entry.priceCoins : entry.priceDiamonds;
    const int balance = withCoins ? CoinMngr->Coin() : DiamondMngr->Diamond();
    if (balance < price) {
        return;
    }
    StoredStep step(StoredStep::Kind::Purchase, "animal " + entry.name, nullptr,
                    charactersData.get());
    if (withCoins) {
        CoinMngr->SetCoin(balance - price);
    } else {
        DiamondMngr->SetDiamond(balance - price);
    }
    for (Characters& other : charactersData->characters) {
        other.selected = false;
    }
    entry.unlock = true;
    entry.selected = true;
    if (!step.Commit()) {
        return;  // undone: the animal is still for sale, the wallet as it was
    }
    PlayEffectSound(sounds::kPurchase);
    GlobalValue::SetCurrentPlayer(selectedIndex);
    RefreshTopPanel();
    BuyButtonHandler(false);
}

void CharacterSelection::OnBuyWithCoinsClick() {
    if (CoinMngr) {
        Buy(true);
    }
    PlayClick(SoundManager::other);
}

void CharacterSelection::OnBuyWithDiamondsClick() {
    if (DiamondMngr) {
        Buy(false);
    }
    PlayClick(SoundManager::other);
}

void CharacterSelection::OnPlayClick() {
    GlobalValue::SetCurrentPlayer(selectedIndex);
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
    Show(UIManager::Instance().cam, true);
    Dispose();
}

void CharacterSelection::OnRateClick() {
    android_bridge::Platform().OpenStorePage(engine::Application::identifier());
}

void CharacterSelection::OnAndroidTextSharingClick() {
    // The text must be complete before the coroutine starts, because ShareAndroidText reads the
    // member and not a copy.
    body = engine::Application::settings().storeWebPagePrefix + engine::Application::identifier();
    StartCoroutine(ShareAndroidText());
}

engine::Routine CharacterSelection::ShareAndroidText() {
    co_await engine::WaitForEndOfFrame{};
    android_bridge::Platform().Call(android_bridge::TextSharingCalls(
        engine::Texts::Get("share.subject"), body, engine::Texts::Get("share.chooser")));
}

// Destroys the whole screen object, which also triggers the saving in OnDisable and OnDestroy.
void CharacterSelection::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
