/*
 * Runs whole frames on a fresh Engine and then compares the static Time values with hand-computed
 * seconds. Components declared inside the tests record what their callbacks and coroutines see,
 * and the test body reads these records once the frames are over. The Engine comes before the
 * first use of Time, since the clocks are expected to start at zero with it.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {
namespace {

TEST(Time, ScaledAndUnscaledClocks) {
    struct Case {
        float scale;
        int frames;
        double time, unscaled;
    };
    // At 1/60 s a frame, 15 frames at scale 2 make 0.25 s unscaled and 0.5 s of game time.
    for (const Case& c : {Case{1.0f, 60, 1.0, 1.0}, Case{0.001f, 60, 0.001, 1.0},
                          Case{0.0f, 30, 0.0, 0.5}, Case{2.0f, 15, 0.5, 0.25}}) {
        Engine engine;
        Time::SetTimeScale(c.scale);
        engine.RunFrames(c.frames);
        EXPECT_NEAR(Time::timeAsDouble(), c.time, 1e-9) << c.scale;
        EXPECT_NEAR(Time::unscaledTimeAsDouble(), c.unscaled, 1e-9) << c.scale;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.scale / 60.0f);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
        EXPECT_EQ(Time::frameCount(), c.frames);
    }
}

TEST(Time, FixedStepSeesTheFixedClock) {
    struct Sampler : ComponentOf<Sampler> {
        std::vector<float> deltas;
        void FixedUpdate() override { deltas.push_back(Time::deltaTime()); }
    };
    EngineSettings settings;
    // A 0.05 s frame holds two fixed steps of 0.02 s with 0.01 s left over, hence two deltas.
    settings.frameDeltaTime = 0.05;
    Engine engine(settings);
    Sampler& s = GameObject::Create("s").AddComponent<Sampler>();
    engine.RunFrame();
    EXPECT_EQ(s.deltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);  // outside the fixed step
}

TEST(Time, PausedGameTimeStandsStillAndKeepsTheScale) {
    struct Probe : ComponentOf<Probe> {
        int fixedSteps = 0;
        bool gameWaitDone = false, realtimeWaitDone = false;
        void Start() override {
            StartCoroutine(GameWait());
            StartCoroutine(RealtimeWait());
        }
        void FixedUpdate() override { ++fixedSteps; }
        Routine GameWait() {
            co_await WaitForSeconds{0.1f};
            gameWaitDone = true;
        }
        Routine RealtimeWait() {
            co_await WaitForSecondsRealtime{0.1f};
            realtimeWaitDone = true;
        }
    };
    Engine engine;
    Probe& probe = GameObject::Create("probe").AddComponent<Probe>();
    Time::SetTimeScale(0.5f);
    // One frame at half scale adds 1/120 s, so the 0.1 s game wait is still pending when the pause
    // begins.
    engine.RunFrame();
    const double before = Time::timeAsDouble();
    const int stepsBefore = probe.fixedSteps;

    Time::SetGameTimePaused(true);
    engine.RunFrames(60);
    EXPECT_EQ(Time::timeAsDouble(), before);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(probe.fixedSteps, stepsBefore);
    EXPECT_FALSE(probe.gameWaitDone);
    EXPECT_TRUE(probe.realtimeWaitDone);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 61.0 / 60.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);

    Time::SetGameTimePaused(false);
    // 15 frames at half scale add 0.125 s, enough to finish the 0.1 s wait.
    engine.RunFrames(15);
    EXPECT_NEAR(Time::timeAsDouble(), before + 15 * 0.5 / 60.0, 1e-9);
    EXPECT_TRUE(probe.gameWaitDone);
    EXPECT_GT(probe.fixedSteps, stepsBefore);
}

TEST(TimeDeathTest, NegativeScaleAsserts) {
    Engine engine;
    EXPECT_DEATH(Time::SetTimeScale(-1.0f), "the time scale must be 0 or more");
}

}  // namespace
}  // namespace engine
