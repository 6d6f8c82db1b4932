#include "engine/platform/device_input.h"

#include <algorithm>
#include <array>

#include "engine/core/application.h"
#include "engine/core/input.h"

namespace engine::platform {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(DeviceEvent::Kind::Count)>
    kKindNames = {"key",        "pointer moved", "pointer button", "wheel",
                  "finger",     "pad connected", "pad button",     "pad axis",
                  "focus lost", "quit",          "focus gained",   "low memory"};

// Whether the event would leave the engine's input as it finds it.
bool RepeatsState(const DeviceEvent& event) {
    switch (event.kind) {
        case DeviceEvent::Kind::Key:
            return Input::GetKey(static_cast<KeyCode>(event.code)) == event.down;
        case DeviceEvent::Kind::PadButton:
            return Input::GetGamepadButton(static_cast<engine::GamepadButton>(event.code)) ==
                   event.down;
        default:
            return false;
    }
}

bool KeyboardOrMouse(DeviceEvent::Kind kind) {
    using Kind = DeviceEvent::Kind;
    return kind == Kind::Key || kind == Kind::PointerMoved || kind == Kind::PointerButton ||
           kind == Kind::Wheel;
}

}  // namespace

std::string_view KindName(DeviceEvent::Kind kind) {
    return kKindNames.at(static_cast<std::size_t>(kind));
}

std::optional<DeviceEvent::Kind> KindFromName(std::string_view name) {
    const auto found = std::find(kKindNames.begin(), kKindNames.end(), name);
    if (found == kKindNames.end()) {
        return std::nullopt;
    }
    return static_cast<DeviceEvent::Kind>(found - kKindNames.begin());
}

bool IsValid(const DeviceEvent& event) {
    const auto below = [&](auto count) {
        return event.code >= 0 && event.code < static_cast<int>(count);
    };
    switch (event.kind) {
        case DeviceEvent::Kind::Key:
            return below(KeyCode::Count);
        case DeviceEvent::Kind::PointerButton:
            return below(3);
        case DeviceEvent::Kind::PadButton:
            return below(GamepadButton::Count);
        case DeviceEvent::Kind::PadAxis:
            return below(GamepadAxis::Count);
        case DeviceEvent::Kind::Count:
            return false;
        default:
            return true;
    }
}

void DeviceInput::BeginFrame() {
    m_pointerDelta = glm::vec2(0.0f);
    m_wheel = 0.0f;
    std::vector<DeviceEvent> delivered;
    delivered.swap(m_delivered);
    for (const DeviceEvent& event : delivered) {
        Take(event);
    }
}

void DeviceInput::Apply(const DeviceEvent& event) {
    if (m_heard) {
        Take(event);
    } else if (event.kind == DeviceEvent::Kind::Quit) {
        m_closeAsked = true;
    }
}

void DeviceInput::Deliver(const DeviceEvent& event) {
    m_delivered.push_back(event);
}

void DeviceInput::Take(const DeviceEvent& event) {
    if (RepeatsState(event) || (m_touchOnly && KeyboardOrMouse(event.kind))) {
        return;
    }
    if (m_tap) {
        m_tap(event);
    }
    using Kind = DeviceEvent::Kind;
    switch (event.kind) {
        case Kind::Key:
            Input::SetKey(static_cast<KeyCode>(event.code), event.down);
            break;
        case Kind::PointerMoved:
            Input::SetMousePosition(event.position);
            m_pointerDelta += event.delta;
            break;
        case Kind::PointerButton:
            Input::SetMousePosition(event.position);
            Input::SetMouseButton(event.code, event.down);
            break;
        case Kind::Wheel:
            m_wheel += event.delta.y;
            Input::AddMouseScroll(event.delta);
            break;
        case Kind::Finger:
            TakeFinger(event);
            break;
        case Kind::PadConnected:
            // What a pad held is released with it; the next pad starts at rest.
            if (!event.down) {
                m_gamepad = GamepadState{};
            }
            m_gamepad.connected = event.down;
            Input::SetGamepadConnected(event.down);
            break;
        case Kind::PadButton:
            m_gamepad.buttons.at(static_cast<std::size_t>(event.code)) = event.down;
            Input::SetGamepadButton(static_cast<engine::GamepadButton>(event.code), event.down);
            break;
        case Kind::PadAxis:
            m_gamepad.axes.at(static_cast<std::size_t>(event.code)) = event.delta.x;
            Input::SetGamepadAxis(static_cast<engine::GamepadAxis>(event.code), event.delta.x);
            break;
        case Kind::FocusLost:
            Input::ReleaseAll();
            Application::SetFocused(false);
            break;
        case Kind::FocusGained:
            Application::SetFocused(true);
            break;
        case Kind::LowMemory:
            Application::WarnLowMemory();
            break;
        case Kind::Quit:
            // Closing the window is the player quitting: everything saves.
            if (!Application::isQuitting()) {
                Application::Quit();
            }
            break;
        case Kind::Count:
            break;
    }
}

void DeviceInput::TakeFinger(const DeviceEvent& event) {
    Input::SetTouch(static_cast<int>(event.id), event.position, event.down);
    auto found = std::find_if(m_touches.begin(), m_touches.end(),
                              [&](const Touch& t) { return t.finger == event.id; });
    if (!event.down) {
        if (found != m_touches.end()) {
            m_touches.erase(found);
        }
    } else if (found != m_touches.end()) {
        found->position = event.position;
    } else {
        m_touches.push_back(Touch{event.id, event.position});
    }
}

}  // namespace engine::platform
