// Timed routines and game time.
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Its routines write down when they resume, and Update adds its own entry, so the tests can read
// the order within a frame from steps.
struct Runner : ComponentOf<Runner> {
    std::vector<std::string> steps;
    // Negative means no timed wait has finished yet; the scale test loops on this.
    double resumedAtUnscaled = -1;

    Routine Wait(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        resumedAtUnscaled = Time::unscaledTimeAsDouble();
        steps.push_back("done");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        resumedAtUnscaled = Time::unscaledTimeAsDouble();
    }
    Routine Frames() {
        // Has no end of its own, so it runs until it is stopped or its object goes, which is what
        // the stopping tests need.
        for (;;) {
            steps.push_back("frame " + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        steps.push_back("end " + std::to_string(Time::frameCount()));
    }
    // The flag is read through the pointer whenever the condition is checked, so the caller's bool
    // must outlive the routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        steps.push_back("until");
    }
    void Update() override { steps.push_back("update"); }
};

// Expected real time is the wait divided by the scale: 3 s at 0.5 takes 6 s, and at 0.001 takes
// 3000 s.
TEST(Routine, GameTimeWaitStretchesWithTheTimeScale) {
    struct Case {
        float scale;
        double unscaledSeconds;
    };
    for (const Case& c : {Case{1.0f, 3.0}, Case{0.5f, 6.0}, Case{0.001f, 3000.0}}) {
        Engine engine;
        Runner& runner = GameObject::Create("r").AddComponent<Runner>();
        Time::SetTimeScale(c.scale);
        engine.RunFrame();
        const double start = Time::unscaledTimeAsDouble();
        runner.StartCoroutine(runner.Wait(3.0f));
        // The limit of 4000 s lies above the longest case, so a routine that fails to resume ends
        // in a failed check instead of an endless loop.
        while (runner.resumedAtUnscaled < 0 && Time::unscaledTimeAsDouble() < 4000) {
            engine.RunFrame();
        }
        // A routine can only resume on a frame, so the time may be off by up to one and a half
        // frames of 1/60 s.
        EXPECT_NEAR(runner.resumedAtUnscaled - start, c.unscaledSeconds, 1.5 / 60.0)
            << "scale " << c.scale;
    }
}

TEST(Routine, RealtimeWaitIgnoresTheTimeScale) {
    // Begun at once, and after game time has fallen a second behind the unscaled clock.
    for (const int framesBefore : {0, 120}) {
        Engine engine;
        Runner& runner = GameObject::Create("r").AddComponent<Runner>();
        Time::SetTimeScale(0.5f);
        engine.RunFrames(framesBefore);
        const double start = Time::unscaledTimeAsDouble();
        runner.StartCoroutine(runner.Realtime(0.5f));
        engine.RunFrames(40);
        EXPECT_NEAR(runner.resumedAtUnscaled - start, 0.5, 1.0 / 60.0)
            << "begun after " << framesBefore << " frames";
    }
}

// Within a frame Update comes first, then routines waiting for a frame or a condition, then those
// waiting for its end. Frames comes before Until in the third frame, where both resume.
TEST(Routine, ResumePointsWithinTheFrame) {
    Engine engine;
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    bool flag = false;
    runner.StartCoroutine(runner.Frames());  // runs up to its first wait now
    runner.StartCoroutine(runner.EndOfFrame());
    runner.StartCoroutine(runner.Until(&flag));
    // Only Frames writes a step before its first wait; the other two wait at once and add nothing
    // yet.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"frame 0"}));
    runner.steps.clear();
    engine.RunFrame();
    engine.RunFrame();
    flag = true;
    engine.RunFrame();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"update", "frame 1", "end 1", "update",
                                                      "frame 2", "update", "frame 3", "until"}));
}

TEST(Routine, EndsWithItsObjectAndWhenStopped) {
    using Action = void (*)(GameObject&, Runner&, RoutineHandle);
    // None of the lambdas captures anything, which is what lets them convert to the plain function
    // pointer Action.
    const std::pair<const char*, Action> cases[] = {
        {"destroy", [](GameObject& g, Runner&, RoutineHandle) { Destroy(g); }},
        {"deactivate", [](GameObject& g, Runner&, RoutineHandle) { g.SetActive(false); }},
        {"stop", [](GameObject&, Runner& r, RoutineHandle h) { r.StopCoroutine(h); }},
        {"stop all", [](GameObject&, Runner& r, RoutineHandle) { r.StopAllCoroutines(); }},
    };
    for (const auto& [how, action] : cases) {
        Engine engine;
        GameObject& g = GameObject::Create("r");
        Runner& runner = g.AddComponent<Runner>();
        RoutineHandle handle = runner.StartCoroutine(runner.Frames());
        engine.RunFrame();
        action(g, runner, handle);
        // Cleared after the action, so only later steps count. In the destroy case the runner
        // still exists here, because it is freed at the end of the next frame.
        runner.steps.clear();
        engine.RunFrames(2);
        if (std::string(how) == "deactivate") {
            g.SetActive(true);  // the routine does not come back
            engine.RunFrame();
        }
        // After a destroy the runner reference points to a freed object, so its steps must not be
        // read.
        if (std::string(how) != "destroy") {
            // Update still adds entries while the object is active, so only the routine's own
            // steps are counted.
            EXPECT_EQ(std::count_if(runner.steps.begin(), runner.steps.end(),
                                    [](const std::string& s) { return s.starts_with("frame"); }),
                      0)
                << how;
        }
    }
}

// Disabling stops Update, so no "update" entry appears, but the routine goes on. Deactivating the
// whole object, by contrast, ends it.
TEST(Routine, DisablingTheComponentKeepsItsRoutine) {
    Engine engine;
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    runner.StartCoroutine(runner.Frames());
    runner.SetEnabled(false);
    runner.steps.clear();
    engine.RunFrame();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"frame 1"}));
}

TEST(Routine, InactiveObjectCannotStartOne) {
    Engine engine;
    GameObject& g = GameObject::Create("sleeper");
    Runner& runner = g.AddComponent<Runner>();
    g.SetActive(false);
    LogCapture capture;
    EXPECT_FALSE(runner.StartCoroutine(runner.Frames()));
    EXPECT_TRUE(capture.Contains(
        "Coroutine couldn't be started because the game object 'sleeper' is inactive!"));
    // Calling Frames only creates the routine. Its first step comes before any wait, so an empty
    // list shows the body did not run at all.
    EXPECT_TRUE(runner.steps.empty());
}

TEST(Routine, ARoutineCanStopItselfAndDestroyItsObject) {
    struct SelfStopper : ComponentOf<SelfStopper> {
        int runs = 0;
        RoutineHandle handle;
        Routine Loop() {
            for (;;) {
                ++runs;
                // The first run happens inside StartCoroutine, before the returned handle has been
                // stored. By the second run the handle is set and can be used to stop.
                if (runs == 2) {
                    // The routine is still running when it stops itself and goes on to the Destroy
                    // below, so its state must not be freed until it next waits.
                    StopCoroutine(handle);
                    Destroy(gameObject());
                }
                co_await NextFrame{};
            }
        }
    };
    Engine engine;
    GameObject& g = GameObject::Create("s");
    Ref<SelfStopper> s = g.AddComponent<SelfStopper>();
    s->handle = s->StartCoroutine(s->Loop());
    engine.RunFrames(3);
    // The second run falls in the first frame, so the object is long gone after three.
    EXPECT_FALSE(s);
}

}  // namespace
}  // namespace engine
