#include "engine/core/dispatcher.h"

#include "engine/core/engine_local.h"

namespace engine {

void MainThread::Post(std::function<void()> work) {
    KESTROVA_ASSERT(work, "posted an empty function");
    auto& s = detail::State();
    std::lock_guard lock(s.postedMutex);
    s.posted.push_back(std::move(work));
}

}  // namespace engine
