#pragma once
// The menu scene's bootstrap. Holds the three data assets, finds the wallets,
// the screen registry and the campaign navigator when created, runs the
// first-run set-up before its first frame, and saves the campaign progress and
// the profile when the application quits, and when it loses the focus (on a
// phone: goes to the background, where the system may stop it without a quit).
//
// The set-up is all or nothing: its files are written first, then its
// preference values (the gift, the volumes, the reset progress record and the
// first-run flag) are stored together. Any later start loads the stored profile
// before its first frame, so that the run plays on it and the quit-time save
// writes it back; a quit before that frame leaves the stored profile alone.
// That load also finishes a purchase or payout the last run stored but did not
// finish writing (StoredStep::RollForward).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/campaign/campaign_source.h"
#include "game/common/payment.h"

namespace game {

class CharactersData;
class CoinManager;
class DiamondManager;
class EventHandlerMaps;
class MapsData;
class PlayerData;
class ScreenManager;

class MyInitializer : public engine::ComponentOf<MyInitializer, CampaignSource> {
public:
    // Set in the scene; the navigator takes its campaign from here.
    engine::Ref<MapsData> mapsData;
    engine::Ref<CharactersData> charactersData;
    engine::Ref<PlayerData> playerData;
    Payment gift;  // added to the wallets by the first-run set-up
    // Found at creation.
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<EventHandlerMaps> eventHandlerMaps;  // on the registry's game object

    engine::Ref<MapsData> Campaign() const override { return mapsData; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void OnFocusChanged(bool focused);
    void SaveEverything();
};

}  // namespace game
