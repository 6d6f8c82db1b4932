#include "app/run_loop.h"

#include "app/quit_signal.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"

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
    for (int frame = 1; !frames || frame <= *frames; ++frame) {
        // The last frame is the quitting one, so exactly `frames` frames run.
        if (frames && frame == *frames) {
            engine::Application::Quit();
        }
        if (!RunFrame()) {
            return;
        }
    }
}

}  // namespace app
