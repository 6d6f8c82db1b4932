#include "game/adverts/ads_manager.h"

#include "engine/audio/audio_module.h"
#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/texts.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/common/balance.h"
#include "game/common/sound_names.h"
#include "game/state/effect_sound.h"
#include "game/state/stored_step.h"
#include "packages/ad_networks/ad_network_host.h"
#include "packages/android_bridge/toast.h"

namespace game {
namespace {

// Fetched at each use and may be null; callers test it, so pausing works without an audio module.
engine::audio::AudioModule* Audio() {
    return engine::Engine::Current().GetModule<engine::audio::AudioModule>();
}

}  // namespace

void AdsManager::Awake() {
    if (Instence && Instence.get() != this) {
        engine::Destroy(*this);
    } else {
        Instence = engine::Ref<AdsManager>(this);
        // The object leaves its parent before it is marked to be kept, so it no longer hangs under
        // an object of the scene.
        transform().SetParent(nullptr);
        engine::DontDestroyOnLoad(gameObject());
    }
    coinManager = engine::FindObjectOfType<CoinManager>();
    diamondManager = engine::FindObjectOfType<DiamondManager>();
}

void AdsManager::Start() {
    // Set before the callbacks are wired: Post copies this handle, and with an empty one the
    // posted work would be dropped silently.
    m_self = engine::Ref<AdsManager>(this);
    rewardedVideoAd = std::make_unique<ad_networks::RewardedAd>(rewardedID);
    rewardedVideoAd->OnAdLoaded = [this] {
        Post([](AdsManager& a) { a.HandleRewardedAdLoaded(); });
    };
    rewardedVideoAd->OnAdFailedToLoad = [this](std::string message) {
        // The message is captured by value because the work runs after this callback has returned.
        Post([message](AdsManager& a) { a.HandleRewardedAdFailedToLoad(message); });
    };
    rewardedVideoAd->OnAdOpening = [this] {
        Post([](AdsManager& a) { a.HandleRewardedAdOpening(); });
    };
    rewardedVideoAd->OnAdFailedToShow = [this](std::string message) {
        Post([message](AdsManager& a) { a.HandleRewardedAdFailedToShow(message); });
    };
    rewardedVideoAd->OnUserEarnedReward = [this](ad_networks::Reward reward) {
        Post([reward](AdsManager& a) { a.HandleUserEarnedReward(reward); });
    };
    rewardedVideoAd->OnAdClosed = [this] {
        Post([](AdsManager& a) { a.HandleRewardedAdClosed(); });
    };

    ad_networks::PlacementAds::Initialize(gameId, testMode);
    ad_networks::PlacementAds::AddListener(this);
    // Tells OnDestroy that there is a listener to remove; a controller destroyed before Start has
    // none.
    m_listening = true;
    RequestRewarded();
}

// Both networks hold a raw pointer to this controller, so the listener and the advert go first. An
// advert still on screen can no longer reach AdvertEnds through Post, so the pause and the mute
// are undone here, or they would outlast the controller.
void AdsManager::OnDestroy() {
    if (m_listening) {
        ad_networks::PlacementAds::RemoveListener(this);
        m_listening = false;
    }
    rewardedVideoAd.reset();
    if (m_showing) {
        m_showing = false;
        engine::Time::SetGameTimePaused(false);
        if (auto* audio = Audio()) {
            audio->SetMuted(false);
        }
    }
}

void AdsManager::Post(std::function<void(AdsManager&)> work) {
    // Called on the network thread: only a copy of the handle crosses over; it
    // is read on the main thread.
    engine::MainThread::Post([self = m_self, work = std::move(work)] {
        // The controller may have died between the post and this frame; the work is then dropped,
        // a reward included.
        if (self) {
            work(*self);
        }
    });
}

// Only starts the load; the outcome arrives later through OnAdLoaded or OnAdFailedToLoad. There is
// no advert object before Start or after OnDestroy.
void AdsManager::RequestRewarded() {
    engine::Debug::Log("request Rewarded");
    if (!rewardedVideoAd) {
        engine::Debug::Log("Request May occure Eception  the rewarded advert is not created yet");
        return;
    }
    rewardedVideoAd->LoadAd(ad_networks::AdRequest{});
}

void AdsManager::ShowRewardedAD() {
    engine::Debug::Log("Show rewareded  ");
    if (ad_networks::PlacementAds::IsReady()) {
        ad_networks::PlacementAds::Show(mySurfacingId);
        engine::Debug::Log("Placement network rewarded advert shown: " + mySurfacingId);
        AdvertBegins();
        return;
    }
    if (!rewardedVideoAd || !rewardedVideoAd->IsLoaded()) {
        engine::Debug::Log("Rewarded Ad is not loaded");
        NoAdvertYet();
        return;
    }
    if (auto error = rewardedVideoAd->Show()) {
        engine::Debug::Log("Rewarded Ad is not loaded" + *error);
        NoAdvertYet();
        return;
    }
    AdvertBegins();
}

// The player pressed for a reward and nothing came: say so, and have one ready
// for the next press. The reward stays pending, to be paid by the next advert.
void AdsManager::NoAdvertYet() {
    if (m_showing) {
        return;  // the advert on screen answers the press
    }
    android_bridge::ShowToast(engine::Texts::Get(kNoAdvertYet));
    RequestRewarded();
}

void AdsManager::GetGold() {
    // The flag comes before the show because ShowRewardedAD is not told which reward is wanted;
    // Reward reads it from the flags later.
    coins = true;
    ShowRewardedAD();
}

void AdsManager::GetDaimond() {
    daimond = true;
    ShowRewardedAD();
}

void AdsManager::SkipMission() {
    isSkip = true;
    ShowRewardedAD();
}

void AdsManager::DoubleRewards() {
    isdouble = true;
    ShowRewardedAD();
}

void AdsManager::Reward() {
    std::vector<std::string> paid;
    if (coins) {
        paid.push_back(
            engine::Texts::Format("toast.coins", {{"coins", std::to_string(reward.coins)}}));
    }
    if (daimond) {
        paid.push_back(engine::Texts::Format("toast.diamonds",
                                             {{"diamonds", std::to_string(reward.diamonds)}}));
    }
    if (coins || daimond) {
        StoredStep step(StoredStep::Kind::Payout, "advert reward", nullptr, nullptr);
        if (coins) {
            coinManager->SetCoin(Credited(coinManager->Coin(), reward.coins));
            coins = false;
        }
        if (daimond) {
            diamondManager->SetDiamond(Credited(diamondManager->Diamond(), reward.diamonds));
            daimond = false;
        }
    }
    MissionRewards* mission = missionController ? missionController() : nullptr;
    if (isSkip) {
        if (mission != nullptr) {
            paid.push_back(engine::Texts::Get("toast.skipped"));
            mission->UnlockNextLevel();
            mission->RestartWithNextMission();
        }
        isSkip = false;
    }
    if (isdouble) {
        if (mission != nullptr) {
            paid.push_back(engine::Texts::Get("toast.doubled"));
            mission->Doublerewards();
        }
        isdouble = false;
    }
    if (!paid.empty()) {
        std::string list;
        for (std::size_t i = 0; i < paid.size(); ++i) {
            if (i > 0) {
                list += engine::Texts::Get(i + 1 == paid.size() ? "list.last" : "list.between");
            }
            list += paid[i];
        }
        android_bridge::ShowToast(engine::Texts::Format("toast.reward", {{"paid", list}}));
        PlayEffectSound(sounds::kAdvertReward);
    }
}

// Readiness is asked for when an advert is shown, so these three events need no handling.
void AdsManager::OnReady(std::string) {}
void AdsManager::OnError(std::string) {}
void AdsManager::OnStart(std::string) {}

void AdsManager::OnFinish(std::string, ad_networks::ShowResult result) {
    Post([result](AdsManager& a) { a.HandleShowResult(result); });
}

// Only a finished advert pays, but every result reaches AdvertEnds; otherwise a skipped or failed
// advert would leave the game paused and muted.
void AdsManager::HandleShowResult(ad_networks::ShowResult result) {
    switch (result) {
        case ad_networks::ShowResult::Finished:
            Reward();
            break;
        case ad_networks::ShowResult::Skipped:
            engine::Debug::LogWarning("The ad did not finish due to an Skipped????.");
            break;
        case ad_networks::ShowResult::Failed:
            engine::Debug::LogWarning("The ad did not finish due to an error.");
            break;
    }
    AdvertEnds();
}

void AdsManager::HandleRewardedAdLoaded() {
    engine::Debug::Log("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Debug::Log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardedAdOpening() {
    engine::Debug::Log("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Debug::Log("HandleRewardedAdFailedToShow event received with message: " + message);
    // The failure can arrive after AdvertBegins has paused the game, so the pause is undone here
    // too.
    AdvertEnds();
    // The advert is used up; without a new one the fallback would be gone for the run.
    RequestRewarded();
}

// The network's amount and type are only logged; the flags decide what is paid. The pause stays
// until the advert closes.
void AdsManager::HandleUserEarnedReward(const ad_networks::Reward& reward) {
    engine::Debug::Log("HandleRewardedAdRewarded event received for " +
                       ad_networks::NumberText(reward.Amount) + " " + reward.Type);
    Reward();
}

void AdsManager::HandleRewardedAdClosed() {
    engine::Debug::Log("HandleRewardedAdClosed event received");
    AdvertEnds();
    RequestRewarded();
}

// Does nothing if an advert from this controller is already counted as showing, so one AdvertEnds
// is enough to undo it.
void AdsManager::AdvertBegins() {
    if (m_showing) {
        return;
    }
    m_showing = true;
    engine::Time::SetGameTimePaused(true);
    if (auto* audio = Audio()) {
        audio->SetMuted(true);
    }
}

void AdsManager::AdvertEnds() {
    const auto* host = ad_networks::AdNetworkHost::Find();
    // A refused second show ends while the first advert is still on screen.
    if (!m_showing || (host != nullptr && host->advertShowing())) {
        return;
    }
    // Cleared before the game resumes, so a later end event for the same advert changes nothing.
    m_showing = false;
    engine::Time::SetGameTimePaused(false);
    if (auto* audio = Audio()) {
        audio->SetMuted(false);
    }
}

}  // namespace game
