/*
 * Queues work under a mutex and later runs it in posting order.
 */
#include "engine/core/dispatcher.h"

#include "engine/core/assert.h"
#include "engine/core/dispatcher_local.h"

namespace engine {

namespace detail {

void PostedWork::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_work.push_back(std::move(work));
}

void PostedWork::Run() {
    std::vector<std::function<void()>> work;
    {
        // Swapped out, so callbacks run unlocked: one may post again without deadlock, and that
        // work waits for the next Run.
        std::lock_guard lock(m_mutex);
        work.swap(m_work);
    }
    for (auto& w : work) {
        w();
    }
}

}  // namespace detail

void MainThread::Post(std::function<void()> work) {
    KESTROVA_ASSERT(work, "posted an empty function");
    detail::CurrentPostedWork().Post(std::move(work));
}

}  // namespace engine
