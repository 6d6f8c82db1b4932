#pragma once
// The simulated advertising platform behind both networks (RewardedAd and
// PlacementAds): one per engine context, on the object "AdNetworks" that is
// kept across scene loads and made on first use.
//
// Like the services it stands for, it answers asynchronously and calls the
// game back on a thread of its own, the network thread: every listener
// callback of either network runs there, never on the main thread. Game code
// must hand the callback's work to the main thread (engine::MainThread::Post)
// before it touches any game object. Timing follows the engine's unscaled
// time, so headless runs stay deterministic: each frame, after the
// every-frame callbacks, what has become due is decided on the main thread and
// its callbacks run on the network thread while the main thread waits, so work
// they post runs at the start of the next frame.
//
// One advert at a time is on screen. It plays for the behaviour's delay and
// then ends with the behaviour's result; Close() ends it early as skipped (the
// player left before the end).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "packages/ad_networks/ad_behaviour.h"

namespace ad_networks {

namespace detail {
class NetworkThread;
struct PlacementState;
}  // namespace detail

class AdvertOverlay;

class AdNetworkHost final : public engine::ComponentOf<AdNetworkHost> {
public:
    AdNetworkHost();
    ~AdNetworkHost() override;

    // Main thread only.
    static AdNetworkHost& Get();   // made with the built-in defaults when there is none
    static AdNetworkHost* Find();  // none until first use

    // The content's defaults, the lowest layer.
    void SetDefaults(Network network, const AdBehaviour& behaviour);
    // A run-time change (the control protocol), over the defaults and KESTROVA_ADS.
    void Change(Network network, const AdBehaviourChange& change);
    AdBehaviour Behaviour(Network network) const;  // as the layers decide it now

    // The placements the second network's account holds (content data).
    void SetPlacements(std::vector<std::string> placements);
    const std::vector<std::string>& placements() const { return m_placements; }

    bool advertShowing() const { return m_show.active; }
    Network showingNetwork() const { return m_show.network; }
    double showRemaining() const;  // unscaled seconds left of the advert on screen
    // The player leaves the advert on screen before its end: it ends skipped.
    void Close();

    std::thread::id networkThreadId() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class RewardedAd;
    friend class PlacementAds;

    using TimerId = std::uint64_t;
    // Main-thread work at least `seconds` of unscaled time from now, never in
    // this frame. Timers that fall due together run in the order they were set.
    TimerId After(double seconds, std::function<void()> work);
    void Cancel(TimerId id);
    // Runs the callback on the network thread and waits for it.
    void Deliver(const std::function<void()>& callback);
    // Puts an advert on screen until its end; onEnd gets how it ended.
    void StartShow(Network network, std::function<void(ShowResult)> onEnd);
    void AbortShow();  // its owner is gone: off screen, nobody told
    void EndShow(ShowResult result);
    void BehaviourChanged(Network network);
    detail::PlacementState& placementState() { return *m_placementState; }

    struct Timer {
        TimerId id;
        double due;
        std::int64_t frameSet;
        std::function<void()> work;
    };
    struct Show {
        bool active = false;
        Network network = Network::First;
        double ends = 0;
        TimerId timer = 0;
        std::function<void(ShowResult)> onEnd;
        engine::Ref<AdvertOverlay> overlay;  // none without the UI module
    };

    AdBehaviour m_defaults[2];
    AdBehaviourChange m_environment[2], m_changes[2];
    std::vector<std::string> m_placements;
    std::vector<Timer> m_timers;
    TimerId m_nextTimer = 1;
    Show m_show;
    std::unique_ptr<detail::PlacementState> m_placementState;
    std::unique_ptr<detail::NetworkThread> m_thread;
};

}  // namespace ad_networks
