#pragma once
// SDL's input events turned into device events (device_input.h), which reach
// the engine's input (keys, mouse) and the platform's device state (pointer
// movement, wheel, touches, the first game controller). Private to
// engine/platform; its tests feed it events by hand.

#include <SDL.h>

#include <vector>

#include "engine/platform/device_input.h"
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
    void BeginFrame() { m_devices.BeginFrame(); }
    // Keys, mouse, wheel, fingers, the first controller's buttons and axes,
    // focus lost (also a window hidden or minimised, or a phone's app sent to the
    // background: every held key and button is released) and gained, the
    // platform's low-memory warning and quit (the application quits as the
    // player asked). False for any other event.
    bool Handle(const SDL_Event& event, const PixelMapping& pixels);
    // Controllers in the order they were plugged in; the first one is read.
    void PadConnected(SDL_JoystickID id);
    void PadDisconnected(SDL_JoystickID id);

    DeviceInput& devices() { return m_devices; }
    glm::vec2 pointerDelta() const { return m_devices.pointerDelta(); }
    float wheelDelta() const { return m_devices.wheelDelta(); }
    const std::vector<Touch>& touches() const { return m_devices.touches(); }
    const GamepadState& gamepad() const { return m_devices.gamepad(); }

private:
    void HandleFinger(const SDL_TouchFingerEvent& finger, const PixelMapping& pixels);
    void SetPadAxis(GamepadAxis axis, Sint16 raw);

    std::vector<SDL_JoystickID> m_pads;
    DeviceInput m_devices;
};

}  // namespace engine::platform
