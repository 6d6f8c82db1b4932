#pragma once
// Time of the current engine context. Game time advances by the frame's
// unscaled delta times the time scale; headless frames last a fixed 1/60 s of
// unscaled time (EngineSettings). Inside FixedUpdate, deltaTime() is the fixed
// step and time() the fixed-step clock. Times are seconds.

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeScale();
    // From the next frame on. Negative or not-a-number asserts.
    static void SetTimeScale(float scale);
    // From the next frame on, game time stands still while paused: deltaTime
    // is 0, no fixed step runs and game-time waits hold, while unscaled time
    // and real-time waits go on. The time scale is kept as it was, so a game
    // that slows time for its own windows finds its setting again on resume.
    static void SetGameTimePaused(bool paused);
    static bool gameTimePaused();
    static float fixedDeltaTime();     // 0.02 unless the settings say otherwise
    static std::int64_t frameCount();  // frames begun; 1 during the first frame
};

}  // namespace engine
