#include "game/frontend/my_initializer.h"

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/frontend/screen_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "game/state/player_data.h"
#include "game/state/stored_step.h"

namespace game {

void MyInitializer::Awake() {
    coinManager = engine::FindObjectOfType<CoinManager>();
    diamondManager = engine::FindObjectOfType<DiamondManager>();
    screenMngr = engine::FindObjectOfType<ScreenManager>();
    eventHandlerMaps =
        screenMngr ? screenMngr->GetComponent<EventHandlerMaps>() : engine::Ref<EventHandlerMaps>();
    engine::Application::focusChanged().Add(this, &MyInitializer::OnFocusChanged);
}

void MyInitializer::OnDestroy() {
    engine::Application::focusChanged().Remove(this, &MyInitializer::OnFocusChanged);
}

void MyInitializer::OnFocusChanged(bool focused) {
    if (!focused) {
        SaveEverything();
    }
}

void MyInitializer::Start() {
    if (GlobalValue::FirstRun() == 1) {
        // The holder starts out as the asset's record. Without this load the
        // quit-time save would write that record over the stored profile of a
        // player who never opened a panel in this run.
        playerData->LoadData();
        StoredStep::RollForward(*playerData, *charactersData);
        return;
    }
    // The files are written as the steps run; the preference values of the
    // set-up are stored after them, in one go. A kill at any point leaves the
    // set-up either undone (the next start runs it again, the gift is stored
    // once) or done.
    GlobalValue::Transaction setUp;
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetBgVolume(1.0f);
    GlobalValue::SetSoundVolume(1.0f);
    coinManager->SetCoin(coinManager->Coin() + gift.coins);
    diamondManager->SetDiamond(diamondManager->Diamond() + gift.diamonds);
    mapsData->ResetData();
    charactersData->ResetData();
    playerData->ResetData();
    // Without it, a device killed before its first quit would come back to the
    // campaign as the asset holds it, not as the set-up reset it.
    mapsData->SaveGame("");
}

void MyInitializer::OnApplicationQuit() {
    SaveEverything();
}

void MyInitializer::SaveEverything() {
    mapsData->SaveGame("");
    // Leaves the stored file alone when the run quit before Start loaded it.
    playerData->SaveData();
    StoredStep::Settle(*playerData, *charactersData);
}

}  // namespace game
