#pragma once
// Timed routines: C++20 coroutines run by the engine's frame loop on behalf of
// a component.
//
//   engine::Routine KillAllEnemy() {
//       co_await engine::WaitForSeconds{3};   // game time: stretches with Time's scale
//       ...
//   }
//   StartCoroutine(KillAllEnemy());
//
// StartCoroutine runs the routine at once up to its first co_await. Where in
// the frame a routine resumes: NextFrame, WaitForSeconds, WaitForSecondsRealtime
// and WaitUntil after the every-frame callbacks, never in the frame the wait
// began; WaitForEndOfFrame after rendering, in the same frame unless the wait
// began after rendering.
// A routine ends when it returns, when it is stopped, or when its component's
// game object is deactivated or destroyed (disabling the component alone does
// not stop it). Only the waits below can be awaited. An exception escaping a
// routine aborts.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;  // polled once per frame on the main thread
};

// Names a started routine; false when the routine could not be started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct RoutinePromise;
}  // namespace detail

// The coroutine type. A Routine that is never started is discarded unrun.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend struct detail::RoutinePromise;
    friend class Component;
    explicit Routine(std::coroutine_handle<detail::RoutinePromise> handle) : m_handle(handle) {}

    std::coroutine_handle<detail::RoutinePromise> m_handle;
};

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, Until };

struct RoutinePromise {
    Routine get_return_object() {
        return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    std::suspend_always await_transform(WaitForSeconds wait);
    std::suspend_always await_transform(WaitForSecondsRealtime wait);
    std::suspend_always await_transform(WaitForEndOfFrame wait);
    std::suspend_always await_transform(NextFrame wait);
    std::suspend_always await_transform(WaitUntil wait);

    // Engine bookkeeping.
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;    // frame in which the wait began
    std::uint64_t waitSerial = 0;  // order in which waits began
    double deadline = 0;           // game or unscaled time, by kind
    std::function<bool()> condition;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    std::int32_t slot = -1;
    bool running = false;
    bool stopRequested = false;
};

}  // namespace detail
}  // namespace engine
