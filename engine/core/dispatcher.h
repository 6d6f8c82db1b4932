#pragma once
// Handing work to the main thread: callbacks of platform services (advert
// networks) arrive on their own threads and must not touch game state there.

#include <functional>

namespace engine {

class MainThread {
public:
    // Safe from any thread while the engine context exists. The work runs on
    // the main thread at the start of the next frame, in posting order.
    static void Post(std::function<void()> work);
};

}  // namespace engine
