/*
 * Runs coroutines cooperatively: each co_await records a wait in the routine's promise and
 * suspends, and RunDue and RunEndOfFrame resume the routines whose wait is over. The scheduler
 * owns a started frame from Start until Stop destroys it, whether the routine returned or was cut
 * short. A stopped routine leaves a null in its slot, so indexes hold during a pass, and Compact
 * closes the gaps after it.
 */
#include "engine/core/routine.h"

#include "engine/core/assert.h"
#include "engine/core/clock_local.h"
#include "engine/core/component.h"
#include "engine/core/routine_scheduler_local.h"

namespace engine {

// The source is left null, so one Routine at most destroys the frame.
Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

namespace detail {
namespace {

void BeginWait(RoutinePromise& p, WaitKind kind, double deadline) {
    CurrentRoutines().BeginWait(p, kind, deadline, CurrentClock().frame);
}

}  // namespace

void RoutinePromise::unhandled_exception() noexcept {
    KESTROVA_ASSERT(false, "an exception escaped a routine");
}

std::suspend_always RoutinePromise::await_transform(WaitForSeconds wait) {
    // The deadline is absolute: a 3 second wait begun at time 10 ends in the first RunDue pass
    // that sees time 13 or more. A wait of 0 still lasts until a later frame.
    BeginWait(*this, WaitKind::Seconds, CurrentClock().time + wait.seconds);
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitForSecondsRealtime wait) {
    BeginWait(*this, WaitKind::Realtime, CurrentClock().unscaledTime + wait.seconds);
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitForEndOfFrame) {
    BeginWait(*this, WaitKind::EndOfFrame, 0);
    return {};
}

std::suspend_always RoutinePromise::await_transform(NextFrame) {
    BeginWait(*this, WaitKind::NextFrame, 0);
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitUntil wait) {
    KESTROVA_ASSERT(wait.condition, "WaitUntil needs a condition");
    // Moved into the promise so it outlives this call; Resume drops it, with its captures, before
    // the routine continues.
    condition = std::move(wait.condition);
    BeginWait(*this, WaitKind::Until, 0);
    return {};
}

void RoutineScheduler::BeginWait(RoutinePromise& p, WaitKind kind, double deadline,
                                 std::int64_t frame) {
    p.wait = kind;
    p.waitFrame = frame;
    p.waitSerial = m_nextWaitSerial++;
    p.deadline = deadline;
}

RoutineHandle RoutineScheduler::Start(Component& owner, RoutineFrame frame) {
    RoutinePromise& p = frame.promise();
    p.owner = &owner;
    p.id = m_nextId++;
    p.slot = static_cast<std::int32_t>(m_routines.size());
    m_routines.push_back(frame);
    ++owner.m_routineCount;
    // Copied out before Resume, because a routine that finishes without waiting has its frame, and
    // p with it, destroyed in there.
    const RoutineHandle handle{p.id};
    Resume(frame);
    return handle;
}

void RoutineScheduler::Resume(RoutineFrame frame) {
    RoutinePromise& p = frame.promise();
    p.wait = WaitKind::None;
    p.condition = nullptr;
    p.running = true;
    frame.resume();
    p.running = false;
    // p is still valid here: final_suspend keeps a finished frame alive, and a Stop made while
    // running only sets stopRequested.
    if (frame.done() || p.stopRequested) {
        Stop(frame);
    }
}

void RoutineScheduler::Stop(RoutineFrame frame) {
    RoutinePromise& p = frame.promise();
    if (p.running) {
        p.stopRequested = true;  // ends when it next suspends
        return;
    }
    if (p.slot < 0) {
        return;
    }
    // The slot and the owner's count are settled before destroy, which frees p as well and may run
    // destructors of the routine's locals.
    m_routines[static_cast<std::size_t>(p.slot)] = nullptr;
    ++m_holes;
    p.slot = -1;
    --p.owner->m_routineCount;
    frame.destroy();
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    if (!handle || owner.m_routineCount == 0) {
        return;
    }
    for (RoutineFrame frame : m_routines) {
        if (frame && frame.promise().id == handle.id && frame.promise().owner == &owner) {
            Stop(frame);
            return;
        }
    }
}

void RoutineScheduler::StopAllOf(Component& owner) {
    if (owner.m_routineCount == 0) {
        return;
    }
    // Stops early once the count reaches zero; a running routine is still counted, so it makes the
    // scan go to the end.
    for (std::size_t i = 0; i < m_routines.size() && owner.m_routineCount > 0; ++i) {
        RoutineFrame frame = m_routines[i];
        if (frame && frame.promise().owner == &owner) {
            Stop(frame);
        }
    }
}

void RoutineScheduler::Compact() {
    if (m_holes == 0) {
        return;
    }
    std::size_t out = 0;
    for (RoutineFrame frame : m_routines) {
        if (frame) {
            // Moving a frame down means its slot must follow, or Stop would clear another
            // routine's entry.
            frame.promise().slot = static_cast<std::int32_t>(out);
            m_routines[out++] = frame;
        }
    }
    m_routines.resize(out);
    m_holes = 0;
}

void RoutineScheduler::RunDue(const Clock& clock) {
    // The count is taken once: routines started during the pass are left for a later frame, and
    // indexing survives the vector growing.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineFrame frame = m_routines[i];
        if (!frame) {
            continue;
        }
        RoutinePromise& p = frame.promise();
        if (p.running || p.waitFrame >= clock.frame) {
            continue;  // every wait lasts into a later frame
        }
        bool due = false;
        switch (p.wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
                due = clock.time >= p.deadline;
                break;
            case WaitKind::Realtime:
                due = clock.unscaledTime >= p.deadline;
                break;
            case WaitKind::Until:
                // The condition may end its own routine (by deactivating its
                // object, say); the frame holding it is freed only after it returns.
                p.running = true;
                due = p.condition();
                p.running = false;
                if (p.stopRequested) {
                    Stop(frame);
                    continue;
                }
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
        }
        if (due) {
            Resume(frame);
        }
    }
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    // Only waits that began before this step; one begun now waits a frame.
    const std::uint64_t before = m_nextWaitSerial;
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineFrame frame = m_routines[i];
        // With the next serial at 8, waits numbered up to 7 run; one begun during the pass gets 8
        // and fails 8 < 8.
        if (frame && !frame.promise().running && frame.promise().wait == WaitKind::EndOfFrame &&
            frame.promise().waitSerial < before) {
            Resume(frame);
        }
    }
    Compact();
}

}  // namespace detail
}  // namespace engine
