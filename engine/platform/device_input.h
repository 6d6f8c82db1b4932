#pragma once
// Where the input devices' events reach the game: every key, pointer, wheel, touch and game
// controller event passes through one DeviceInput as a DeviceEvent, on its way into the engine's
// input (engine/core/input.h) and the device state the platform reports (pointer movement,
// wheel, touches, the first controller). The window's SDL events arrive here translated
// (sdl_input_local.h); other sources hand events in with Deliver, as if a device had made them.
// A tap sees each event as it reaches the game, so a recording of a run has every input the
// game read, whichever device it came from.
//
// Pointer positions are drawable pixels with the origin at the bottom left.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/platform_module.h"

namespace engine::platform {

struct DeviceEvent {
    enum class Kind : std::uint8_t {
        Key,            // code: engine::KeyCode; down
        PointerMoved,   // position; delta: pixels moved, +y up
        PointerButton,  // code: 0 left, 1 right, 2 middle; down; position
        Wheel,          // delta: steps, +y away from the player
        Finger,         // id; position; down: still touching
        PadConnected,   // down: a controller is connected (false: every button released)
        PadButton,      // code: GamepadButton; down
        PadAxis,        // code: GamepadAxis; delta.x: the value
        FocusLost,      // or hidden (a phone's app in the background): every held key and
                        // button is released, and the application loses the focus
        Quit,           // the player closed the window: the application quits
        FocusGained,    // the application has the focus again
        LowMemory,      // the platform warns that memory runs low
        Count
    };
    Kind kind = Kind::Key;
    int code = 0;
    bool down = false;
    std::int64_t id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool operator==(const DeviceEvent&) const = default;
};

// "key", "pointer moved", ...: the kinds by name, as a recording writes them.
std::string_view KindName(DeviceEvent::Kind kind);
std::optional<DeviceEvent::Kind> KindFromName(std::string_view name);
// Whether its code names a key, button or axis of its kind: an event read from a file is
// checked before it reaches the input, which asserts on codes out of range.
bool IsValid(const DeviceEvent& event);

class DeviceInput {
public:
    using Tap = std::function<void(const DeviceEvent&)>;

    // At the start of each frame: pointer movement and the wheel count from zero again, then
    // the delivered events reach the game in the order they were handed in.
    void BeginFrame();
    // A device's own event, at once; dropped while the devices are not heard.
    void Apply(const DeviceEvent& event);
    // An event from elsewhere (the autoplay bot's keys, a replay): queued for the next frame's
    // start, heard or not.
    void Deliver(const DeviceEvent& event);
    // A replay plays what the recording read, not what the person watching it presses.
    void SetDevicesHeard(bool heard) { m_heard = heard; }
    // Touch is the only input, as on a phone: key, pointer and wheel events, a device's or
    // delivered, reach nothing (not even a tap).
    void SetTouchOnly(bool touchOnly) { m_touchOnly = touchOnly; }
    bool touchOnly() const { return m_touchOnly; }
    bool devicesHeard() const { return m_heard; }
    // Whether the window was closed while the devices were not heard.
    bool closeAsked() const { return m_closeAsked; }
    // Sees every event that reaches the game; an event that repeats the state it finds (a key
    // pressed that is held already) changes nothing and does not reach it.
    void SetTap(Tap tap) { m_tap = std::move(tap); }

    glm::vec2 pointerDelta() const { return m_pointerDelta; }
    float wheelDelta() const { return m_wheel; }
    const std::vector<Touch>& touches() const { return m_touches; }
    const GamepadState& gamepad() const { return m_gamepad; }

private:
    void Take(const DeviceEvent& event);
    void TakeFinger(const DeviceEvent& event);

    std::vector<DeviceEvent> m_delivered;
    bool m_heard = true;
    bool m_touchOnly = false;
    bool m_closeAsked = false;
    Tap m_tap;
    glm::vec2 m_pointerDelta{0.0f};
    float m_wheel = 0.0f;
    std::vector<Touch> m_touches;
    GamepadState m_gamepad;
};

}  // namespace engine::platform
