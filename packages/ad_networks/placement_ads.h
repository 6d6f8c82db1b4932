#pragma once
// The second advertising network: placements of one game account. The game
// initialises the network with its game identifier (decimal digits) and test
// mode, registers listeners, asks whether an advert is ready (for any
// placement, or for one) and shows a placement. Once initialised, the network
// fills its placements after its delay (OnReady for each placement); a shown
// advert starts (OnStart), plays for the delay and finishes with its result
// (OnFinish), after which the placements fill again. A refused show
// (uninitialised, not ready, unknown placement, another advert on screen)
// reports OnError, then OnFinish with Failed.
//
// Calls are made on the main thread. Listener callbacks arrive on the
// network thread (see ad_network_host.h): hand their work to the main thread.

#include <string>
#include <string_view>

#include "packages/ad_networks/ad_behaviour.h"

namespace ad_networks {

class AdNetworkHost;

class PlacementAdsListener {
public:
    virtual void OnReady(std::string placementId) = 0;
    virtual void OnError(std::string message) = 0;
    virtual void OnStart(std::string placementId) = 0;
    virtual void OnFinish(std::string placementId, ShowResult result) = 0;

protected:
    ~PlacementAdsListener() = default;
};

class PlacementAds {
public:
    // A malformed identifier is reported through OnError and leaves the
    // network uninitialised; initialising again changes nothing.
    static void Initialize(std::string_view gameId, bool testMode);
    static bool IsInitialized();
    static bool IsTestMode();
    static bool IsReady();  // an advert is ready for some placement
    static bool IsReady(std::string_view placementId);
    static void Show(std::string_view placementId);
    // A listener must be removed before it is destroyed; once Remove returns,
    // no callback of the network runs on it.
    static void AddListener(PlacementAdsListener* listener);
    static void RemoveListener(PlacementAdsListener* listener);

    static bool IsValidGameId(std::string_view gameId);

private:
    friend class AdNetworkHost;
    static void Refill(AdNetworkHost& host);   // fills the placements after the delay if it can
    static void Refresh(AdNetworkHost& host);  // the behaviour changed
    // A failed show: OnError, then OnFinish with Failed; Refuse at the next update.
    static void Refuse(AdNetworkHost& host, std::string placementId, std::string message);
    static void Report(AdNetworkHost& host, const std::string& placementId,
                       const std::string& message);
};

}  // namespace ad_networks
