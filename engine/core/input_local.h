#pragma once
// Key, mouse, touch and gamepad state as fed by the platform or the control channel.
// Included by engine/core sources only.

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/input.h"

namespace engine::detail {

// Changes fed during a frame show as down/up in the next one.
struct InputState {
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static constexpr std::size_t kButtons = 3;
    std::array<bool, kKeys> held{}, down{}, up{}, pendingDown{}, pendingUp{};
    std::array<bool, kKeys> consumed{};  // until the key is pressed again
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{}, buttonPendingDown{},
        buttonPendingUp{};
    glm::vec2 mouse{0.0f};
    glm::vec2 scroll{0.0f}, pendingScroll{0.0f};
    struct Finger {
        Touch touch;  // as this frame reports it
        glm::vec2 fedPosition{0.0f};
        bool fedDown = true;
        bool seen = false;  // a frame has reported it
    };
    std::vector<Finger> fingers;
    static constexpr std::size_t kPadButtons = static_cast<std::size_t>(GamepadButton::Count);
    std::array<bool, kPadButtons> padHeld{}, padDown{}, padUp{}, padPendingDown{}, padPendingUp{};
    std::array<bool, kPadButtons> padConsumed{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> padAxes{};
    bool padConnected = false;
    std::vector<std::pair<std::string, ActionBinding>> actions;  // a handful: a list will do
    void BeginFrame();
};

InputState& CurrentInput();  // the current engine's; asserts without one

}  // namespace engine::detail
