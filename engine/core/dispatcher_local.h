#pragma once
// Work handed to the main thread by other threads. Included by engine/core
// sources only.

#include <functional>
#include <mutex>
#include <vector>

namespace engine::detail {

class PostedWork {
public:
    void Post(std::function<void()> work);  // any thread
    void Run();                             // main thread, step 1 of the frame

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_work;
};

PostedWork& CurrentPostedWork();  // the current engine's; asserts without one

}  // namespace engine::detail
