#include "packages/ad_networks/ad_network_host.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/texts.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "packages/ad_networks/advert_overlay.h"
#include "packages/ad_networks/network_thread_local.h"
#include "packages/ad_networks/placement_ads.h"

namespace ad_networks {
namespace {

// A weak handle: it reads as none once the host is destroyed, also across
// engine contexts.
engine::Ref<AdNetworkHost>& CurrentHost() {
    static engine::Ref<AdNetworkHost> host;
    return host;
}

std::size_t Index(Network network) {
    return network == Network::First ? 0 : 1;
}

}  // namespace

namespace detail {

// The thread is the class's last member, so the mutex, the condition variable and the flags Loop
// reads exist before it starts.
NetworkThread::NetworkThread() : m_thread([this] { Loop(); }) {}

NetworkThread::~NetworkThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// Storing a pointer is enough because the caller's function outlives the wait. Loop holds the
// mutex while the work runs, so work must not call RunAndWait itself.
void NetworkThread::RunAndWait(const std::function<void()>& work) {
    std::unique_lock lock(m_mutex);
    m_work = &work;
    m_wake.notify_all();
    m_wake.wait(lock, [this] { return m_work == nullptr; });
}

void NetworkThread::Loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_work != nullptr; });
        // Work is tested before the stop flag, so work already handed over still runs before the
        // thread ends.
        if (m_work != nullptr) {
            (*m_work)();
            m_work = nullptr;
            m_wake.notify_all();
        } else if (m_stop) {
            return;
        }
    }
}

}  // namespace detail

AdNetworkHost::AdNetworkHost() = default;
// Defined here because destroying the unique_ptr members needs the complete types, which the
// header only declares.
AdNetworkHost::~AdNetworkHost() = default;

AdNetworkHost& AdNetworkHost::Get() {
    if (AdNetworkHost* host = Find()) {
        return *host;
    }
    engine::GameObject& object = engine::GameObject::Create("AdNetworks");
    engine::DontDestroyOnLoad(object);
    return object.AddComponent<AdNetworkHost>();
}

AdNetworkHost* AdNetworkHost::Find() {
    return CurrentHost() ? CurrentHost().get() : nullptr;
}

void AdNetworkHost::Awake() {
    CurrentHost() = engine::Ref<AdNetworkHost>(this);
    m_placementState = std::make_unique<detail::PlacementState>();
    m_thread = std::make_unique<detail::NetworkThread>();
    const char* text = std::getenv(kBehaviourVariable);
    if (text != nullptr && *text != '\0') {
        if (auto error = ParseBehaviourText(text, m_environment[0], m_environment[1])) {
            engine::Debug::LogWarning(std::string(kBehaviourVariable) + ": " + *error +
                                      "; the advert networks keep their content settings");
        }
    }
}

// Once the thread is gone, Deliver drops its callbacks. The placement state stays, so listeners
// can still be removed.
void AdNetworkHost::OnDestroy() {
    m_timers.clear();
    m_show = {};
    m_thread.reset();
}

void AdNetworkHost::SetDefaults(Network network, const AdBehaviour& behaviour) {
    m_defaults[Index(network)] = behaviour;
    BehaviourChanged(network);
}

void AdNetworkHost::Change(Network network, const AdBehaviourChange& change) {
    m_changes[Index(network)].Merge(change);
    BehaviourChanged(network);
}

// Built afresh on each call: with a default delay of 2, "second:delay=3" in the environment and a
// run-time change of fill to false, the second network gets delay 3 and no fill.
AdBehaviour AdNetworkHost::Behaviour(Network network) const {
    AdBehaviour behaviour = m_defaults[Index(network)];
    m_environment[Index(network)].ApplyTo(behaviour);
    m_changes[Index(network)].ApplyTo(behaviour);
    return behaviour;
}

void AdNetworkHost::SetPlacements(std::vector<std::string> placements) {
    m_placements = std::move(placements);
    BehaviourChanged(Network::Second);
}

double AdNetworkHost::showRemaining() const {
    return m_show.active ? std::max(0.0, m_show.ends - engine::Time::unscaledTimeAsDouble()) : 0.0;
}

void AdNetworkHost::Close() {
    if (m_show.active) {
        // Without this the old timer would still fire and could end a later advert.
        Cancel(m_show.timer);
        EndShow(ShowResult::Skipped);
    }
}

std::thread::id AdNetworkHost::networkThreadId() const {
    return m_thread ? m_thread->id() : std::thread::id();
}

// Ids start at 1, which leaves 0 free to mean "no timer"; cancelling 0 or a spent id does nothing.
AdNetworkHost::TimerId AdNetworkHost::After(double seconds, std::function<void()> work) {
    const TimerId id = m_nextTimer++;
    m_timers.push_back(Timer{id, engine::Time::unscaledTimeAsDouble() + seconds,
                             engine::Time::frameCount(), std::move(work)});
    return id;
}

void AdNetworkHost::Cancel(TimerId id) {
    std::erase_if(m_timers, [id](const Timer& t) { return t.id == id; });
}

void AdNetworkHost::Deliver(const std::function<void()>& callback) {
    if (m_thread) {
        m_thread->RunAndWait(callback);
    }
}

void AdNetworkHost::Update() {
    // Summed frame times carry rounding; a wait of exactly n frames is due on the n-th.
    constexpr double kSlack = 1e-6;
    const double now = engine::Time::unscaledTimeAsDouble();
    const std::int64_t frame = engine::Time::frameCount();
    for (;;) {
        auto due = m_timers.end();
        for (auto t = m_timers.begin(); t != m_timers.end(); ++t) {
            // A timer set in frame 10 is passed over until frame 11, even with a wait of 0, so
            // work that sets new timers cannot keep this loop going. The strict comparison leaves
            // equal due times in the order they were set.
            if (t->frameSet < frame && t->due <= now + kSlack &&
                (due == m_timers.end() || t->due < due->due)) {
                due = t;
            }
        }
        if (due == m_timers.end()) {
            return;
        }
        // Taken out of the list first, since the work may add or cancel timers and so move or
        // erase the entries.
        std::function<void()> work = std::move(due->work);
        m_timers.erase(due);
        work();
    }
}

void AdNetworkHost::BehaviourChanged(Network network) {
    if (network == Network::Second && m_placementState) {
        PlacementAds::Refresh(*this);
    }
}

void AdNetworkHost::StartShow(Network network, std::function<void(ShowResult)> onEnd) {
    const double length = Behaviour(network).delay;
    m_show.active = true;
    m_show.network = network;
    m_show.ends = engine::Time::unscaledTimeAsDouble() + length;
    m_show.onEnd = std::move(onEnd);
    m_show.timer = After(length, [this, network] { EndShow(Behaviour(network).result); });
    if (engine::ui::UiModule::Current() != nullptr) {
        const std::string& title = engine::Texts::Get(
            network == Network::First ? "advert.title" : "advert.titlePlacement");
        const bool test = network == Network::Second && m_placementState->testMode;
        m_show.overlay = engine::Ref<AdvertOverlay>(AdvertOverlay::Create(
            *this,
            test ? engine::Texts::Format("advert.titleTestMode", {{"title", title}}) : title));
    }
}

void AdNetworkHost::AbortShow() {
    if (m_show.active) {
        Cancel(m_show.timer);
        if (m_show.overlay) {
            m_show.overlay->Dispose();
        }
        m_show = {};
    }
}

void AdNetworkHost::EndShow(ShowResult result) {
    std::function<void(ShowResult)> onEnd = std::move(m_show.onEnd);
    if (m_show.overlay) {
        m_show.overlay->Dispose();
    }
    // Cleared before onEnd runs, so the callback sees no advert on screen and a show it starts is
    // not wiped afterwards.
    m_show = {};
    if (onEnd) {
        onEnd(result);
    }
}

}  // namespace ad_networks
