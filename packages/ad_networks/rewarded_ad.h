#pragma once
// The first advertising network: a rewarded advert of one ad unit. The ad-unit
// identifier has the network's published form "pub-<16 digits>/<10 digits>"
// (the publisher's account number, a separator, the unit's number); a load of
// a malformed one fails with a message saying so.
//
// LoadAd answers after the network's delay: OnAdLoaded, or OnAdFailedToLoad
// with a message when there is no fill. Show on a loaded advert: OnAdOpening,
// then after the delay OnUserEarnedReward (type and amount) and OnAdClosed
// when watched to the end, OnAdClosed alone when left early; or
// OnAdFailedToShow when the network cannot show it. A shown advert is used up:
// load again for the next one.
//
// Calls are made on the main thread; the callbacks arrive on the network
// thread (see ad_network_host.h): hand their work to the main thread. Set
// them before loading; destroying the advert cancels what it still awaits.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "packages/ad_networks/ad_network_host.h"

namespace ad_networks {

// What a load asks for; the simulated network reads nothing of it.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

class RewardedAd {
public:
    explicit RewardedAd(std::string adUnitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& adUnitId() const { return m_adUnitId; }
    // Ignored while a load is under way or the advert shows.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return m_state == State::Loaded; }
    // None when the show has begun; otherwise why it cannot (not loaded,
    // another advert on screen), and nothing is called back.
    std::optional<std::string> Show();

    std::function<void()> OnAdLoaded;
    std::function<void(std::string message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(std::string message)> OnAdFailedToShow;
    std::function<void(Reward reward)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    static bool IsValidAdUnitId(std::string_view adUnitId);

private:
    enum class State { Idle, Loading, Loaded, Showing };

    AdNetworkHost* Host() const;  // null once the platform is gone
    void Later(double seconds, std::function<void()> work);
    void Ended(ShowResult result);

    std::string m_adUnitId;
    State m_state = State::Idle;
    engine::Ref<AdNetworkHost> m_host;
    std::vector<std::uint64_t> m_timers;
};

}  // namespace ad_networks
