#include "engine/core/time.h"

#include <cmath>

#include "engine/core/engine_local.h"

namespace engine {

float Time::deltaTime() {
    auto& s = detail::State();
    return s.inFixedStep ? s.settings.fixedDeltaTime : s.deltaTime;
}

float Time::time() {
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble() {
    auto& s = detail::State();
    return s.inFixedStep ? s.fixedTime : s.time;
}

float Time::unscaledDeltaTime() {
    return detail::State().unscaledDeltaTime;
}

float Time::unscaledTime() {
    return static_cast<float>(detail::State().unscaledTime);
}

double Time::unscaledTimeAsDouble() {
    return detail::State().unscaledTime;
}

float Time::timeScale() {
    return detail::State().timeScale;
}

void Time::SetTimeScale(float scale) {
    KESTROVA_ASSERT(scale >= 0.0f && std::isfinite(scale), "the time scale must be 0 or more");
    detail::State().timeScale = scale;
}

float Time::fixedDeltaTime() {
    return detail::State().settings.fixedDeltaTime;
}

std::int64_t Time::frameCount() {
    return detail::State().frame;
}

}  // namespace engine
