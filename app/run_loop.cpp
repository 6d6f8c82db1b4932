#include "app/run_loop.h"

#include <chrono>
#include <thread>
#include <utility>

#include "app/quit_signal.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/platform_module.h"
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
        AskQuit();
    }
    const std::int64_t frame = engine::Time::frameCount() + 1;
    std::optional<double> seconds = m_watcher ? m_watcher->BeforeFrame(frame) : std::nullopt;
    // A window's frames last as long as they really took; headless ones a fixed 60th.
    auto* platform = m_engine.GetModule<engine::platform::PlatformModule>();
    if (!seconds) {
        seconds = platform != nullptr && platform->windowed() ? platform->MeasureFrameTime()
                                                              : m_engine.settings().frameDeltaTime;
    }
    m_engine.RunFrame(*seconds);
    if (m_watcher != nullptr) {
        m_watcher->AfterFrame(frame, *seconds);
    }
    if (ended() && engine::storage::Preferences::InUse()) {
        // The last chance for preference writes that failed during the run.
        engine::storage::Preferences::Current().Flush();
    }
    if (ended() && m_atEnd) {
        std::exchange(m_atEnd, nullptr)();
    }
    return !ended();
}

void RunLoop::AskQuit() {
    if (m_watcher != nullptr && !engine::Application::isQuitting()) {
        m_watcher->QuitAsked();
    }
    engine::Application::Quit();
}

void RunLoop::Quit() {
    if (ended()) {
        return;
    }
    AskQuit();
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
            AskQuit();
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
    auto* platform = m_engine.GetModule<engine::platform::PlatformModule>();
    while (RunFrame()) {
        if (platform != nullptr && platform->pacedByDisplay()) {
            continue;  // each swap already waited for the display
        }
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
