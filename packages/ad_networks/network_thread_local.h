#pragma once
// Internals of the simulated networks: the thread their callbacks run on and
// the second network's state. Included by packages/ad_networks sources only.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "packages/ad_networks/placement_ads.h"

namespace ad_networks::detail {

class NetworkThread {
public:
    NetworkThread();
    ~NetworkThread();  // finishes the callback under way, then joins
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    void RunAndWait(const std::function<void()>& work);
    std::thread::id id() const { return m_thread.get_id(); }

private:
    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    const std::function<void()>* m_work = nullptr;
    bool m_stop = false;
    std::thread m_thread;
};

struct PlacementState {
    bool initialised = false;
    std::string gameId;
    bool testMode = false;
    bool ready = false;
    bool showing = false;
    std::uint64_t refillTimer = 0;
    std::vector<PlacementAdsListener*> listeners;
};

}  // namespace ad_networks::detail
