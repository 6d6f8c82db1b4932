#include "engine/core/routine.h"

#include "engine/core/engine_local.h"

namespace engine {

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
    EngineState& s = State();
    p.wait = kind;
    p.waitFrame = s.frame;
    p.waitSerial = s.nextWaitSerial++;
    p.deadline = deadline;
}

}  // namespace

void RoutinePromise::unhandled_exception() noexcept {
    KESTROVA_ASSERT(false, "an exception escaped a routine");
}

std::suspend_always RoutinePromise::await_transform(WaitForSeconds wait) {
    BeginWait(*this, WaitKind::Seconds, State().time + wait.seconds);
    return {};
}

std::suspend_always RoutinePromise::await_transform(WaitForSecondsRealtime wait) {
    BeginWait(*this, WaitKind::Realtime, State().unscaledTime + wait.seconds);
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
    condition = std::move(wait.condition);
    BeginWait(*this, WaitKind::Until, 0);
    return {};
}

RoutineHandle EngineState::StartRoutine(Component& owner, RoutineFrame frame) {
    RoutinePromise& p = frame.promise();
    p.owner = &owner;
    p.id = nextRoutineId++;
    p.slot = static_cast<std::int32_t>(routines.size());
    routines.push_back(frame);
    ++owner.m_routineCount;
    const RoutineHandle handle{p.id};
    ResumeRoutine(frame);
    return handle;
}

void EngineState::ResumeRoutine(RoutineFrame frame) {
    RoutinePromise& p = frame.promise();
    p.wait = WaitKind::None;
    p.condition = nullptr;
    p.running = true;
    frame.resume();
    p.running = false;
    if (frame.done() || p.stopRequested) {
        StopRoutine(frame);
    }
}

void EngineState::StopRoutine(RoutineFrame frame) {
    RoutinePromise& p = frame.promise();
    if (p.running) {
        p.stopRequested = true;  // ends when it next suspends
        return;
    }
    if (p.slot < 0) {
        return;
    }
    routines[static_cast<std::size_t>(p.slot)] = nullptr;
    ++routineHoles;
    p.slot = -1;
    --p.owner->m_routineCount;
    frame.destroy();
}

void EngineState::StopRoutinesOf(Component& owner) {
    if (owner.m_routineCount == 0) {
        return;
    }
    for (std::size_t i = 0; i < routines.size() && owner.m_routineCount > 0; ++i) {
        RoutineFrame frame = routines[i];
        if (frame && frame.promise().owner == &owner) {
            StopRoutine(frame);
        }
    }
}

void EngineState::CompactRoutines() {
    if (routineHoles == 0) {
        return;
    }
    std::size_t out = 0;
    for (RoutineFrame frame : routines) {
        if (frame) {
            frame.promise().slot = static_cast<std::int32_t>(out);
            routines[out++] = frame;
        }
    }
    routines.resize(out);
    routineHoles = 0;
}

void EngineState::RunDueRoutines() {
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineFrame frame = routines[i];
        if (!frame) {
            continue;
        }
        RoutinePromise& p = frame.promise();
        if (p.running || p.waitFrame >= this->frame) {
            continue;  // every wait lasts into a later frame
        }
        bool due = false;
        switch (p.wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
                due = time >= p.deadline;
                break;
            case WaitKind::Realtime:
                due = unscaledTime >= p.deadline;
                break;
            case WaitKind::Until:
                // The condition may end its own routine (by deactivating its
                // object, say); the frame holding it is freed only after it returns.
                p.running = true;
                due = p.condition();
                p.running = false;
                if (p.stopRequested) {
                    StopRoutine(frame);
                    continue;
                }
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
        }
        if (due) {
            ResumeRoutine(frame);
        }
    }
    CompactRoutines();
}

void EngineState::RunEndOfFrameRoutines() {
    // Only waits that began before this step; one begun now waits a frame.
    const std::uint64_t before = nextWaitSerial;
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineFrame frame = routines[i];
        if (frame && !frame.promise().running && frame.promise().wait == WaitKind::EndOfFrame &&
            frame.promise().waitSerial < before) {
            ResumeRoutine(frame);
        }
    }
    CompactRoutines();
}

}  // namespace detail
}  // namespace engine
