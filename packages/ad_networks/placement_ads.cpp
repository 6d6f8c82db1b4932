/*
 * Runs the placement network as a cycle over the state kept in the host: wait for a fill, ready,
 * showing, then wait again. Refill is the one way into the wait and Show the way out of ready;
 * Refresh cuts in when settings change. One ready flag covers all placements, so showing any of
 * them uses up the advert for the rest. Listener calls start from host timers or from the end of a
 * show, and go through Deliver to the network thread.
 */
#include "packages/ad_networks/placement_ads.h"

#include <algorithm>

#include "packages/ad_networks/ad_network_host.h"
#include "packages/ad_networks/network_thread_local.h"

namespace ad_networks {
namespace {

bool Known(const AdNetworkHost& host, std::string_view placementId) {
    const auto& placements = host.placements();
    return std::find(placements.begin(), placements.end(), placementId) != placements.end();
}

}  // namespace

// The first valid call wins. After a malformed identifier the state is untouched, so a later call
// can still succeed.
void PlacementAds::Initialize(std::string_view gameId, bool testMode) {
    AdNetworkHost& host = AdNetworkHost::Get();
    detail::PlacementState& state = host.placementState();
    if (state.initialised) {
        return;
    }
    if (!IsValidGameId(gameId)) {
        const std::string message =
            "Invalid game identifier \"" + std::string(gameId) + "\": expected decimal digits";
        // Waiting for a later update keeps the error out of the caller's own call, and a listener
        // added right after Initialize still hears it. The message is captured by value because
        // the identifier is only a view.
        host.After(0, [&host, message] {
            const auto listeners = host.placementState().listeners;
            host.Deliver([&listeners, &message] {
                for (PlacementAdsListener* l : listeners) {
                    l->OnError(message);
                }
            });
        });
        return;
    }
    state.initialised = true;
    state.gameId = gameId;
    state.testMode = testMode;
    Refill(host);
}

bool PlacementAds::IsInitialized() {
    return AdNetworkHost::Get().placementState().initialised;
}

bool PlacementAds::IsTestMode() {
    return AdNetworkHost::Get().placementState().testMode;
}

bool PlacementAds::IsReady() {
    AdNetworkHost& host = AdNetworkHost::Get();
    return host.placementState().ready && !host.placements().empty();
}

bool PlacementAds::IsReady(std::string_view placementId) {
    AdNetworkHost& host = AdNetworkHost::Get();
    return host.placementState().ready && Known(host, placementId);
}

void PlacementAds::Show(std::string_view placementId) {
    AdNetworkHost& host = AdNetworkHost::Get();
    detail::PlacementState& state = host.placementState();
    // The timers below outlive this call, so they need their own copy of the name.
    std::string placement(placementId);
    if (!state.initialised) {
        return Refuse(host, placement, "The network is not initialised");
    }
    if (!Known(host, placementId)) {
        return Refuse(host, placement, "No placement \"" + placement + "\"");
    }
    if (!state.ready) {
        return Refuse(host, placement, "No advert is ready for \"" + placement + "\"");
    }
    if (host.advertShowing()) {
        return Refuse(host, placement, "Another advert is on screen");
    }
    state.ready = false;
    // A failure is decided before anything goes on screen: no overlay and no OnStart, just the
    // report at a later update. The showing flag holds off a refill until then.
    if (host.Behaviour(Network::Second).result == ShowResult::Failed) {
        state.showing = true;
        host.After(0, [&host, placement] {
            host.placementState().showing = false;
            Report(host, placement, "The advert could not be shown");
            Refill(host);
        });
        return;
    }
    state.showing = true;
    // Set before StartShow sets its own timer, so even with a delay of 0 the tie goes to OnStart
    // and OnFinish follows.
    host.After(0, [&host, placement] {
        const auto listeners = host.placementState().listeners;
        host.Deliver([&] {
            for (PlacementAdsListener* l : listeners) {
                l->OnStart(placement);
            }
        });
    });
    host.StartShow(Network::Second, [&host, placement](ShowResult result) {
        // Must be cleared before Refill, which returns at once while an advert is showing.
        host.placementState().showing = false;
        const auto listeners = host.placementState().listeners;
        host.Deliver([&] {
            for (PlacementAdsListener* l : listeners) {
                l->OnFinish(placement, result);
            }
        });
        Refill(host);
    });
}

// Duplicates are kept: a listener added twice is called twice, and one RemoveListener drops both
// entries. A listener added once an advert is ready gets no OnReady for it and has to ask IsReady.
void PlacementAds::AddListener(PlacementAdsListener* listener) {
    AdNetworkHost::Get().placementState().listeners.push_back(listener);
}

void PlacementAds::RemoveListener(PlacementAdsListener* listener) {
    // Callbacks run only while the main thread waits for them, so once this
    // returns none can reach the listener.
    AdNetworkHost* host = AdNetworkHost::Find();
    // Looked up with Find, so removing a listener during shutdown does not create a new host.
    if (host != nullptr) {
        std::erase(host->placementState().listeners, listener);
    }
}

bool PlacementAds::IsValidGameId(std::string_view gameId) {
    // The empty test is needed because all_of is true for an empty range.
    return !gameId.empty() &&
           std::all_of(gameId.begin(), gameId.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void PlacementAds::Refill(AdNetworkHost& host) {
    detail::PlacementState& state = host.placementState();
    const AdBehaviour behaviour = host.Behaviour(Network::Second);
    // These conditions allow one pending fill at most and none while an advert is ready or
    // showing, so Refill may be called freely.
    if (!state.initialised || state.ready || state.showing || state.refillTimer != 0 ||
        !behaviour.fill) {
        return;
    }
    state.refillTimer = host.After(behaviour.delay, [&host] {
        detail::PlacementState& s = host.placementState();
        // Reset before the early return below; a stale id would block each later Refill.
        s.refillTimer = 0;
        if (!host.Behaviour(Network::Second).fill || s.showing) {
            return;
        }
        s.ready = true;
        // With placements A and B and two listeners, both hear A before either hears B.
        const auto listeners = s.listeners;
        const auto placements = host.placements();
        host.Deliver([&] {
            for (const std::string& p : placements) {
                for (PlacementAdsListener* l : listeners) {
                    l->OnReady(p);
                }
            }
        });
    });
}

// Turning fill off leaves an advert on screen alone; turning it on again starts a full new delay.
// If an advert is already ready, new placements can be shown without another OnReady.
void PlacementAds::Refresh(AdNetworkHost& host) {
    detail::PlacementState& state = host.placementState();
    if (!host.Behaviour(Network::Second).fill) {
        // An advert withdrawn: nobody is told, the next ask finds none.
        state.ready = false;
        host.Cancel(state.refillTimer);
        state.refillTimer = 0;
        return;
    }
    Refill(host);
}

// Leaves the ready and showing flags as they are, so a refused show does not cost a ready advert.
void PlacementAds::Refuse(AdNetworkHost& host, std::string placementId, std::string message) {
    host.After(0, [&host, placementId = std::move(placementId), message = std::move(message)] {
        Report(host, placementId, message);
    });
}

void PlacementAds::Report(AdNetworkHost& host, const std::string& placementId,
                          const std::string& message) {
    const auto listeners = host.placementState().listeners;
    // Each listener gets its OnError before the first OnFinish goes out, all in one hand-over to
    // the network thread.
    host.Deliver([&] {
        for (PlacementAdsListener* l : listeners) {
            l->OnError(message);
        }
        for (PlacementAdsListener* l : listeners) {
            l->OnFinish(placementId, ShowResult::Failed);
        }
    });
}

}  // namespace ad_networks
