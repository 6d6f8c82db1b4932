#pragma once
// The engine's clocks: game time (scaled, capped per frame), unscaled time,
// the fixed-step clock and the frame count. Included by engine/core sources only.

#include <cstdint>

namespace engine::detail {

struct Clock {
    Clock(float fixedDeltaTime, float maximumDeltaTime)
        : fixedDeltaTime(fixedDeltaTime), maximumDeltaTime(maximumDeltaTime) {}

    // Step 1 of a frame: a new frame number and both clocks moved on.
    void BeginFrame(double unscaledDelta);

    const float fixedDeltaTime;    // game seconds per fixed step
    const float maximumDeltaTime;  // a longer frame counts as this long in game time
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    std::int64_t frame = 0;
    bool gameTimePaused = false;  // game time stands still, whatever the scale
    bool inFixedStep = false;     // Time reads the fixed clock meanwhile
    bool inFrame = false;
};

Clock& CurrentClock();  // the current engine's; asserts without one

}  // namespace engine::detail
