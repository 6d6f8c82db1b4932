/*
 * Answers each query from the clock of the current engine context and stores nothing itself.
 * Inside a fixed step the game-time readings come from the fixed clock, while the unscaled ones
 * ignore the step.
 */
#include "engine/core/time.h"

#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/clock_local.h"

namespace engine {

float Time::deltaTime() {
    const auto& c = detail::CurrentClock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}

float Time::time() {
    // Narrowed from double: past 65536 s neighbouring floats lie about 0.008 s apart, so long runs
    // should measure with timeAsDouble().
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble() {
    const auto& c = detail::CurrentClock();
    return c.inFixedStep ? c.fixedTime : c.time;
}

float Time::unscaledDeltaTime() {
    return detail::CurrentClock().unscaledDeltaTime;
}

float Time::unscaledTime() {
    return static_cast<float>(detail::CurrentClock().unscaledTime);
}

double Time::unscaledTimeAsDouble() {
    return detail::CurrentClock().unscaledTime;
}

float Time::timeScale() {
    return detail::CurrentClock().timeScale;
}

void Time::SetTimeScale(float scale) {
    // The comparison alone turns away NaN, and isfinite adds infinity. Zero is allowed.
    KESTROVA_ASSERT(scale >= 0.0f && std::isfinite(scale), "the time scale must be 0 or more");
    detail::CurrentClock().timeScale = scale;
}

void Time::SetGameTimePaused(bool paused) {
    detail::CurrentClock().gameTimePaused = paused;
}

bool Time::gameTimePaused() {
    return detail::CurrentClock().gameTimePaused;
}

float Time::fixedDeltaTime() {
    return detail::CurrentClock().fixedDeltaTime;
}

std::int64_t Time::frameCount() {
    return detail::CurrentClock().frame;
}

}  // namespace engine
