#include "game/state/my_initializer.h"

#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/frontend/screen_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "game/state/player_data.h"

namespace game {

void MyInitializer::Awake() {
    coinManager = engine::FindObjectOfType<CoinManager>();
    diamondManager = engine::FindObjectOfType<DiamondManager>();
    screenMngr = engine::FindObjectOfType<ScreenManager>();
    eventHandlerMaps =
        screenMngr ? screenMngr->GetComponent<EventHandlerMaps>() : engine::Ref<EventHandlerMaps>();
}

void MyInitializer::Start() {
    if (GlobalValue::FirstRun() == 1) {
        // The holder starts out as the asset's record. Without this load the
        // quit-time save would write that record over the stored profile of a
        // player who never opened a panel in this run.
        playerData->LoadData();
        return;
    }
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetBgVolume(1.0f);
    GlobalValue::SetSoundVolume(1.0f);
    coinManager->SetCoin(coinManager->Coin() + 200);
    diamondManager->SetDiamond(diamondManager->Diamond() + 50);
    mapsData->ResetData();
    charactersData->ResetData();
    playerData->ResetData();
}

void MyInitializer::OnApplicationQuit() {
    mapsData->SaveGame("");
    playerData->SaveData();
}

}  // namespace game
