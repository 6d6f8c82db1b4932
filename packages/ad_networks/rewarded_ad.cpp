/*
 * Runs a rewarded advert as a small state machine: a load takes it through Loading to Loaded or
 * back to Idle, a show from Loaded to Showing and back to Idle. Load answers, the opening and a
 * failed show wait on host timers set through Later, while the end of a show comes back from the
 * host through Ended. Outcomes reach the owner through the host's Deliver, after the state has
 * changed.
 */
#include "packages/ad_networks/rewarded_ad.h"

#include <algorithm>

namespace ad_networks {
namespace {

constexpr std::string_view kPrefix = "pub-";
constexpr std::size_t kAccountDigits = 16;
constexpr std::size_t kUnitDigits = 10;

bool Digits(std::string_view text, std::size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

RewardedAd::RewardedAd(std::string adUnitId)
    : m_adUnitId(std::move(adUnitId)), m_host(AdNetworkHost::Get()) {}

RewardedAd::~RewardedAd() {
    if (AdNetworkHost* host = Host()) {
        for (std::uint64_t id : m_timers) {
            host->Cancel(id);
        }
        // AbortShow names no advert, so these tests make sure the show on screen is this one's
        // before ending it. Ended, which uses this object, is what the host was given to call.
        if (m_state == State::Showing && host->advertShowing() &&
            host->showingNetwork() == Network::First) {
            host->AbortShow();
        }
    }
}

bool RewardedAd::IsValidAdUnitId(std::string_view adUnitId) {
    if (!adUnitId.starts_with(kPrefix)) {
        return false;
    }
    adUnitId.remove_prefix(kPrefix.size());
    // With the prefix gone, "1234567890123456/1234567890" has its slash at 16, leaving 16 and 10
    // digits. A second slash falls into the unit part and fails there.
    const std::size_t slash = adUnitId.find('/');
    return slash != std::string_view::npos && Digits(adUnitId.substr(0, slash), kAccountDigits) &&
           Digits(adUnitId.substr(slash + 1), kUnitDigits);
}

AdNetworkHost* RewardedAd::Host() const {
    return m_host ? m_host.get() : nullptr;
}

void RewardedAd::Later(double seconds, std::function<void()> work) {
    AdNetworkHost* host = Host();
    if (host == nullptr) {
        return;
    }
    // The timer forgets itself when it runs; the advert cancels the rest when it goes.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = host->After(seconds, [this, id, work = std::move(work)] {
        std::erase(m_timers, *id);
        work();
    });
    m_timers.push_back(*id);
}

void RewardedAd::LoadAd(const AdRequest&) {
    AdNetworkHost* host = Host();
    // A load on a Loaded advert is accepted and gives up the one held: IsLoaded turns false, and
    // no fill then leaves it Idle.
    if (host == nullptr || m_state == State::Loading || m_state == State::Showing) {
        return;
    }
    m_state = State::Loading;
    if (!IsValidAdUnitId(m_adUnitId)) {
        // A malformed identifier is answered from a timer too, with the state at Loading until it
        // fires.
        Later(0, [this] {
            m_state = State::Idle;
            const std::string message = "Invalid ad unit identifier \"" + m_adUnitId +
                                        "\": expected pub-<16 digits>/<10 digits>";
            Host()->Deliver([callback = OnAdFailedToLoad, &message] {
                if (callback) {
                    callback(message);
                }
            });
        });
        return;
    }
    Later(host->Behaviour(Network::First).delay, [this] {
        // Fill is read when the timer fires, whereas the delay was read when the load began.
        if (Host()->Behaviour(Network::First).fill) {
            m_state = State::Loaded;
            Host()->Deliver([callback = OnAdLoaded] {
                if (callback) {
                    callback();
                }
            });
        } else {
            m_state = State::Idle;
            Host()->Deliver([callback = OnAdFailedToLoad] {
                if (callback) {
                    callback("No fill");
                }
            });
        }
    });
}

std::optional<std::string> RewardedAd::Show() {
    AdNetworkHost* host = Host();
    if (host == nullptr || m_state != State::Loaded) {
        return "the rewarded advert is not loaded";
    }
    if (host->advertShowing()) {
        return "another advert is on screen";
    }
    // A loaded advert is used up by a show, whatever comes of it.
    if (host->Behaviour(Network::First).result == ShowResult::Failed) {
        // The failure comes through OnAdFailedToShow, so Show still returns none here, as for a
        // show that began.
        m_state = State::Idle;
        Later(0, [this] {
            Host()->Deliver([callback = OnAdFailedToShow] {
                if (callback) {
                    callback("The advert could not be shown");
                }
            });
        });
        return std::nullopt;
    }
    m_state = State::Showing;
    // The opening is queued before StartShow, ahead of anything the show reports.
    Later(0, [this] {
        Host()->Deliver([callback = OnAdOpening] {
            if (callback) {
                callback();
            }
        });
    });
    host->StartShow(Network::First, [this](ShowResult result) { Ended(result); });
    return std::nullopt;
}

void RewardedAd::Ended(ShowResult result) {
    m_state = State::Idle;
    const AdBehaviour behaviour = Host()->Behaviour(Network::First);
    Host()->Deliver([&] {
        // The reward goes out before the close, and only for a show watched to the end.
        if (result == ShowResult::Finished && OnUserEarnedReward) {
            OnUserEarnedReward(Reward{behaviour.rewardType, behaviour.rewardAmount});
        }
        if (OnAdClosed) {
            OnAdClosed();
        }
    });
}

}  // namespace ad_networks
