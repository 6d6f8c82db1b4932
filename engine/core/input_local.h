#pragma once
// Key and mouse state as fed by the platform or the control channel.
// Included by engine/core sources only.

#include <array>
#include <glm/glm.hpp>

#include "engine/core/input.h"

namespace engine::detail {

// Changes fed during a frame show as down/up in the next one.
struct InputState {
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static constexpr std::size_t kButtons = 3;
    std::array<bool, kKeys> held{}, down{}, up{}, pendingDown{}, pendingUp{};
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{}, buttonPendingDown{},
        buttonPendingUp{};
    glm::vec2 mouse{0.0f};
    void BeginFrame();
};

InputState& CurrentInput();  // the current engine's; asserts without one

}  // namespace engine::detail
