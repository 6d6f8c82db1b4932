#pragma once
// SDL's input events turned into the engine's input (keys, mouse) and the
// platform's device state (pointer movement, wheel, touches, the first game
// controller). Private to engine/platform; its tests feed it events by hand.

#include <SDL.h>

#include <vector>

#include "engine/platform/platform_module.h"

namespace engine::platform {

// From window coordinates (origin top left, in points) to drawable pixels
// with the origin at the bottom left.
struct PixelMapping {
    glm::vec2 windowSize{1.0f};
    glm::vec2 drawableSize{1.0f};
    glm::vec2 ToPixels(float x, float y) const;
};

class SdlInput {
public:
    void BeginFrame();  // pointer movement and wheel count from zero again
    // Keys, mouse, wheel, fingers, the first controller's buttons and axes,
    // focus loss (every held key and button is released) and quit (the
    // application quits as the player asked). False for any other event.
    bool Handle(const SDL_Event& event, const PixelMapping& pixels);
    // Controllers in the order they were plugged in; the first one is read.
    void PadConnected(SDL_JoystickID id);
    void PadDisconnected(SDL_JoystickID id);

    glm::vec2 pointerDelta() const { return m_pointerDelta; }
    float wheelDelta() const { return m_wheel; }
    const std::vector<Touch>& touches() const { return m_touches; }
    const GamepadState& gamepad() const { return m_gamepad; }

private:
    void HandleFinger(const SDL_TouchFingerEvent& finger, const PixelMapping& pixels);
    void SetPadButton(GamepadButton button, bool down);
    void SetPadAxis(GamepadAxis axis, Sint16 raw);

    std::vector<SDL_JoystickID> m_pads;
    glm::vec2 m_pointerDelta{0.0f};
    float m_wheel = 0.0f;
    std::vector<Touch> m_touches;
    GamepadState m_gamepad;
};

}  // namespace engine::platform
