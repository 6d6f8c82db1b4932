#include "app/run_loop.h"

#include <chrono>
#include <thread>

#include "app/quit_signal.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/storage/preferences.h"

namespace app {

bool RunLoop::ended() const {
    return m_engine.quitRequested();
}

bool RunLoop::RunFrame() {
    if (ended()) {
        return false;
    }
    if (QuitSignal::Raised() && !engine::Application::isQuitting()) {
        engine::Application::Quit();
    }
    m_engine.RunFrame();
    if (ended() && engine::storage::Preferences::InUse()) {
        // The last chance for preference writes that failed during the run.
        engine::storage::Preferences::Current().Flush();
    }
    return !ended();
}

void RunLoop::Quit() {
    if (ended()) {
        return;
    }
    engine::Application::Quit();
    while (RunFrame()) {
    }
}

void RunLoop::Run(std::optional<int> frames) {
    if (!frames) {
        RunPaced();
        return;
    }
    for (int frame = 1; frame <= *frames; ++frame) {
        // The last frame is the quitting one, so exactly `frames` frames run.
        if (frame == *frames) {
            engine::Application::Quit();
        }
        if (!RunFrame()) {
            return;
        }
    }
}

void RunLoop::RunPaced() {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(m_engine.settings().frameDeltaTime));
    auto next = Clock::now();
    while (RunFrame()) {
        next += period;
        // After a stall (a slow frame, a stopped process) the loop goes on from now rather
        // than running the missed frames in a burst.
        const auto now = Clock::now();
        if (next + period < now) {
            next = now;
        }
        std::this_thread::sleep_until(next);
    }
}

}  // namespace app
