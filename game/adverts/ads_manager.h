#pragma once
// The rewarded-advert controller: one for the whole run, kept across scene
// loads (a copy in a reloaded scene removes itself). Reward buttons call
// GetGold, GetDaimond, SkipMission or DoubleRewards; each sets its pending
// reward and shows an advert, the second network first, the first network
// as the fallback. An advert watched to its end pays everything pending, in
// order: the reward's coins, its diamonds, the mission skip, the mission's
// rewards once more. A pending reward stays until an advert pays it.
//
// The networks call back on their own thread; every callback is handed to
// the main thread (engine::MainThread::Post) and runs there at the start of
// the next frame, before it touches anything. While an advert is on screen
// the game's sound is muted and its game time stands still; both come back
// when the advert ends.
//
// The first network's advert is loaded at start and again after each close
// or failed show, so that it is there when the second network has none. A
// load that fails is not retried.
//
// The skip and double rewards act on missionController's mission; outside a
// mission (it gives none) their flags are cleared and nothing else happens.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/adverts/mission_rewards.h"
#include "game/common/payment.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "packages/ad_networks/placement_ads.h"
#include "packages/ad_networks/rewarded_ad.h"

namespace game {

class AdsManager : public engine::ComponentOf<AdsManager>,
                   public ad_networks::PlacementAdsListener {
public:
    // The live controller; none before the first one wakes.
    inline static engine::Ref<AdsManager> Instence;

    bool coins = false;
    bool daimond = false;
    bool isSkip = false;
    bool isdouble = false;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;
    std::unique_ptr<ad_networks::RewardedAd> rewardedVideoAd;
    std::string rewardedID;
    std::string gameId;
    bool testMode = false;
    std::string mySurfacingId = "Rewarded_Android";

    // The mission being played, or null outside one; set by the gameplay side.
    std::function<MissionRewards*()> missionController;

    // What GetGold (its coins) and GetDaimond (its diamonds) pay.
    Payment reward;
    // The toast of a press that found no advert to show; the one of a payment
    // says what was paid ("Reward: 200 coins and 1 diamond").
    static constexpr const char* kNoAdvertYet = "toast.noAdvert";  // the key of its text

    AdsManager() = default;
    AdsManager(const AdsManager&) = delete;

    void RequestRewarded();
    void ShowRewardedAD();
    void GetGold();
    void GetDaimond();
    void SkipMission();
    void DoubleRewards();
    void Reward();

    // An advert this controller showed is on screen.
    bool advertShowing() const { return m_showing; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The second network's listener: network thread, handed on at once.
    void OnReady(std::string placementId) override;
    void OnError(std::string message) override;
    void OnStart(std::string placementId) override;
    void OnFinish(std::string placementId, ad_networks::ShowResult result) override;

    // Runs work on the main thread next frame, if this controller still lives then.
    void Post(std::function<void(AdsManager&)> work);

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const ad_networks::Reward& reward);
    void HandleRewardedAdClosed();
    void HandleShowResult(ad_networks::ShowResult result);

    void NoAdvertYet();
    void AdvertBegins();
    void AdvertEnds();

    engine::Ref<AdsManager> m_self;
    bool m_listening = false;
    bool m_showing = false;
};

}  // namespace game
