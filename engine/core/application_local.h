#pragma once
// The run's application state: quitting, the data folder, opened links,
// the graphics quality level, the focus and the life cycle's events.
// Included by engine/core sources only.

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine::detail {

struct ApplicationState {
    bool quitCalled = false;  // Application::Quit was called
    bool quitDone = false;    // the quit callbacks have run; frames do nothing
    std::string persistentDataPath;
    std::vector<std::string> openedUrls;
    std::string clipboardText;
    int qualityLevel = 0;  // QualitySettings
    bool focused = true;
    Event<bool> focusChanged;
    Event<> lowMemory;
};

ApplicationState& CurrentApplication();  // the current engine's; asserts without one

}  // namespace engine::detail
