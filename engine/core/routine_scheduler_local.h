#pragma once
// The routines of every component, in start order, and when each is due.
// Included by engine/core sources only.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace engine::detail {

struct Clock;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;

class RoutineScheduler {
public:
    // Runs the routine up to its first wait.
    RoutineHandle Start(Component& owner, RoutineFrame frame);
    // A running routine ends when it next suspends.
    void Stop(RoutineFrame frame);
    void Stop(Component& owner, RoutineHandle handle);
    void StopAllOf(Component& owner);
    // Step 5 of the frame: next-frame, timed and WaitUntil waits that are due.
    void RunDue(const Clock& clock);
    // Step 7, after rendering: end-of-frame waits begun before this step.
    void RunEndOfFrame();
    // A new wait of the routine, numbered in the order waits begin.
    void BeginWait(RoutinePromise& p, WaitKind kind, double deadline, std::int64_t frame);

private:
    void Resume(RoutineFrame frame);
    void Compact();

    std::vector<RoutineFrame> m_routines;  // null where finished
    std::size_t m_holes = 0;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_nextWaitSerial = 1;
};

RoutineScheduler& CurrentRoutines();  // the current engine's; asserts without one

}  // namespace engine::detail
