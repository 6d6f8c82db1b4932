#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/input.h"
#include "engine/platform/sdl_input_local.h"

namespace engine::platform {
namespace {

// Sticks rest a little off centre; below this they read as centred.
constexpr float kStickDeadZone = 0.15f;

std::optional<KeyCode> KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back button
            return KeyCode::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

// The platform's pad enumerations list the same buttons and axes in the same
// order as the engine input's.
static_assert(static_cast<int>(GamepadButton::Count) ==
              static_cast<int>(engine::GamepadButton::Count));
// Only the counts are compared, so a reordering within one enumeration still compiles.
// SetPadButton and SetPadAxis cast by value and depend on the equal order.
static_assert(static_cast<int>(GamepadAxis::Count) == static_cast<int>(engine::GamepadAxis::Count));

// A cast would not do here: SDL counts a guide button between Back and Start, which has no engine
// counterpart and gives nullopt.
std::optional<GamepadButton> PadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxis> PadAxis(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Scales window units to drawable pixels and flips y to a bottom-left origin. With a 640x360
// window and a 1280x720 drawable, (100, 50) becomes (200, 620). A window size of zero falls back
// to a scale of 1 instead of dividing by it.
glm::vec2 PixelMapping::ToPixels(float x, float y) const {
    const glm::vec2 scale{windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f,
                          windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f};
    return {x * scale.x, drawableSize.y - y * scale.y};
}

bool SdlInput::Handle(const SDL_Event& event, const PixelMapping& pixels) {
    using Kind = DeviceEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            m_devices.Apply({.kind = Kind::Quit});
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The key-up of a key held while focus leaves goes to another window.
                    m_devices.Apply({.kind = Kind::FocusLost});
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_devices.Apply({.kind = Kind::FocusGained});
                    return true;
                default:
                    return false;
            }
        // A phone's app goes to the background and comes back.
        case SDL_APP_WILLENTERBACKGROUND:
            m_devices.Apply({.kind = Kind::FocusLost});
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            m_devices.Apply({.kind = Kind::FocusGained});
            return true;
        case SDL_APP_LOWMEMORY:
            m_devices.Apply({.kind = Kind::LowMemory});
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0) {
                if (auto code = KeyFromScancode(event.key.keysym.scancode)) {
                    m_devices.Apply({.kind = Kind::Key,
                                     .code = static_cast<int>(*code),
                                     .down = event.type == SDL_KEYDOWN});
                }
            }
            return true;
        case SDL_MOUSEMOTION:
            m_devices.Apply({.kind = Kind::PointerMoved,
                             .position = pixels.ToPixels(static_cast<float>(event.motion.x),
                                                         static_cast<float>(event.motion.y)),
                             .delta = glm::vec2(event.motion.xrel, -event.motion.yrel)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            if (button >= 0) {
                m_devices.Apply({.kind = Kind::PointerButton,
                                 .code = button,
                                 .down = event.type == SDL_MOUSEBUTTONDOWN,
                                 .position = pixels.ToPixels(static_cast<float>(event.button.x),
                                                             static_cast<float>(event.button.y))});
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            m_devices.Apply(
                {.kind = Kind::Wheel, .delta = {event.wheel.preciseX, event.wheel.preciseY}});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, pixels);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!m_pads.empty() && m_pads.front() == event.cbutton.which) {
                if (auto button = PadButton(event.cbutton.button)) {
                    m_devices.Apply({.kind = Kind::PadButton,
                                     .code = static_cast<int>(*button),
                                     .down = event.type == SDL_CONTROLLERBUTTONDOWN});
                }
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!m_pads.empty() && m_pads.front() == event.caxis.which) {
                if (auto axis = PadAxis(event.caxis.axis)) {
                    SetPadAxis(*axis, event.caxis.value);
                }
            }
            return true;
        default:
            return false;
    }
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& finger, const PixelMapping& pixels) {
    m_devices.Apply({.kind = DeviceEvent::Kind::Finger,
                     .down = finger.type != SDL_FINGERUP,
                     .id = finger.fingerId,
                     .position = {finger.x * pixels.drawableSize.x,
                                  pixels.drawableSize.y - finger.y * pixels.drawableSize.y}});
}

void SdlInput::PadConnected(SDL_JoystickID id) {
    if (std::find(m_pads.begin(), m_pads.end(), id) == m_pads.end()) {
        m_pads.push_back(id);
    }
    m_devices.Apply({.kind = DeviceEvent::Kind::PadConnected, .down = true});
}

void SdlInput::PadDisconnected(SDL_JoystickID id) {
    auto found = std::find(m_pads.begin(), m_pads.end(), id);
    if (found == m_pads.end()) {
        return;
    }
    const bool wasFirst = found == m_pads.begin();
    m_pads.erase(found);
    if (wasFirst) {
        // What the pad held is released with it; the next pad starts at rest.
        m_devices.Apply({.kind = DeviceEvent::Kind::PadConnected, .down = false});
        if (!m_pads.empty()) {
            m_devices.Apply({.kind = DeviceEvent::Kind::PadConnected, .down = true});
        }
    }
}

void SdlInput::SetPadAxis(GamepadAxis axis, Sint16 raw) {
    float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks point +Y down; the game's up is +Y.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) {
        value = -value;
    }
    if (std::fabs(value) < kStickDeadZone) {
        value = 0.0f;
    }
    m_devices.Apply({.kind = DeviceEvent::Kind::PadAxis,
                     .code = static_cast<int>(axis),
                     .delta = {value, 0.0f}});
}

}  // namespace engine::platform
