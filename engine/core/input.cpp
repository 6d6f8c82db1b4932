#include "engine/core/input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/input_local.h"

namespace engine {
namespace {

// Indexed by KeyCode value, so the order must match the enum. A name left out would shift those
// after it and leave an empty last entry, which KeyFromName would match for an empty string.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kKeyNames = {
    "escape",   "space",     "return", "backspace",  "tab",         "a",         "b",
    "c",        "d",         "e",      "f",          "g",           "h",         "i",
    "j",        "k",         "l",      "m",          "n",           "o",         "p",
    "q",        "r",         "s",      "t",          "u",           "v",         "w",
    "x",        "y",         "z",      "0",          "1",           "2",         "3",
    "4",        "5",         "6",      "7",          "8",           "9",         "up",
    "down",     "left",      "right",  "left shift", "right shift", "left ctrl", "right ctrl",
    "left alt", "right alt",
};

constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)>
    kPadButtonNames = {
        "a",
        "b",
        "x",
        "y",
        "back",
        "start",
        "left shoulder",
        "right shoulder",
        "left stick",
        "right stick",
        "dpad up",
        "dpad down",
        "dpad left",
        "dpad right",
};

// KeyCode::Count equals the array size and so fails the check, as does a negative value, which
// turns into a huge index.
std::size_t Index(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    KESTROVA_ASSERT(index < kKeyNames.size(), "not a key");
    return index;
}

std::size_t Button(int button) {
    KESTROVA_ASSERT(button >= 0 && button < static_cast<int>(detail::InputState::kButtons),
                    "mouse buttons are 0..2");
    return static_cast<std::size_t>(button);
}

std::size_t PadIndex(GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    KESTROVA_ASSERT(index < detail::InputState::kPadButtons, "not a gamepad button");
    return index;
}

detail::InputState& In() {
    return detail::CurrentInput();
}

// Records an edge only when the state really changes, so a repeated press from key repeat adds no
// second down. Press and release between two frames leave held false with both pending flags set,
// which is how a quick tap still reaches the next frame.
template <std::size_t N>
void Feed(std::array<bool, N>& held, std::array<bool, N>& pendingDown,
          std::array<bool, N>& pendingUp, std::size_t i, bool down) {
    if (held[i] == down) {
        return;
    }
    held[i] = down;
    (down ? pendingDown : pendingUp)[i] = true;
}

}  // namespace

namespace detail {

// Must run once per frame: a second call with nothing fed in between would clear the edges before
// anyone had read them.
void InputState::BeginFrame() {
    down = pendingDown;
    up = pendingUp;
    pendingDown.fill(false);
    pendingUp.fill(false);
    buttonDown = buttonPendingDown;
    buttonUp = buttonPendingUp;
    buttonPendingDown.fill(false);
    buttonPendingUp.fill(false);
    padDown = padPendingDown;
    padUp = padPendingUp;
    padPendingDown.fill(false);
    padPendingUp.fill(false);
    scroll = pendingScroll;
    pendingScroll = glm::vec2(0.0f);

    // Drops the fingers that the previous call marked Ended. Doing this after the loop would erase
    // a newly ended touch before the frame could read it.
    std::erase_if(fingers, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
    for (Finger& f : fingers) {
        Touch& t = f.touch;
        // Measured from the last reported position, so several moves in one frame add up: reported
        // at x 10, then fed 12 and 15, gives a delta of 5. It has to be computed before position
        // is overwritten.
        t.deltaPosition = f.seen ? f.fedPosition - t.position : glm::vec2(0.0f);
        t.position = f.fedPosition;
        // An unseen finger begins even if it has already lifted; the next call then takes the
        // fedDown branch and ends it.
        if (!f.seen) {
            t.phase = TouchPhase::Began;
            f.seen = true;
        } else if (!f.fedDown) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase =
                t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
    }
}

}  // namespace detail

bool Input::GetKey(KeyCode key) {
    const std::size_t i = Index(key);
    return In().held[i] && !In().consumed[i];
}
bool Input::GetKeyDown(KeyCode key) {
    const std::size_t i = Index(key);
    return In().down[i] && !In().consumed[i];
}
bool Input::GetKeyUp(KeyCode key) {
    return In().up[Index(key)];
}

bool Input::anyKey() {
    const auto& in = In();
    for (std::size_t i = 0; i < in.held.size(); ++i) {
        if (in.held[i] && !in.consumed[i]) {
            return true;
        }
    }
    for (bool held : In().buttonHeld) {
        if (held) {
            return true;
        }
    }
    return false;
}

glm::vec2 Input::mousePosition() {
    return In().mouse;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && In().buttonHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && In().buttonDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && In().buttonUp[static_cast<std::size_t>(button)];
}

bool Input::GetBackKey(KeyCode key) {
    return GetKey(key) || GetGamepadButton(GamepadButton::B) ||
           GetGamepadButton(GamepadButton::Start);
}
bool Input::GetBackKeyDown(KeyCode key) {
    return GetKeyDown(key) || GetGamepadButtonDown(GamepadButton::B) ||
           GetGamepadButtonDown(GamepadButton::Start);
}

const ActionBinding* Input::GetActionBinding(std::string_view action) {
    for (const auto& [name, binding] : In().actions) {
        if (name == action) {
            return &binding;
        }
    }
    return nullptr;
}

bool Input::GetAction(std::string_view action) {
    const ActionBinding* binding = GetActionBinding(action);
    if (binding == nullptr) {
        return false;
    }
    return std::any_of(binding->keys.begin(), binding->keys.end(), GetKey) ||
           (binding->button && GetGamepadButton(*binding->button));
}

bool Input::GetActionDown(std::string_view action) {
    const ActionBinding* binding = GetActionBinding(action);
    if (binding == nullptr) {
        return false;
    }
    return std::any_of(binding->keys.begin(), binding->keys.end(), GetKeyDown) ||
           (binding->button && GetGamepadButtonDown(*binding->button));
}

void Input::SetActionBinding(std::string_view action, ActionBinding binding) {
    auto& actions = In().actions;
    for (auto& [name, bound] : actions) {
        if (name == action) {
            bound = std::move(binding);
            return;
        }
    }
    actions.emplace_back(std::string(action), std::move(binding));
}

void Input::ClearActionBindings() {
    In().actions.clear();
}

std::optional<KeyCode> Input::FirstKeyDown() {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (GetKeyDown(static_cast<KeyCode>(i))) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

std::optional<GamepadButton> Input::FirstGamepadButtonDown() {
    for (std::size_t i = 0; i < kPadButtonNames.size(); ++i) {
        if (GetGamepadButtonDown(static_cast<GamepadButton>(i))) {
            return static_cast<GamepadButton>(i);
        }
    }
    return std::nullopt;
}

void Input::ConsumeKey(KeyCode key) {
    In().consumed[Index(key)] = true;
}

void Input::ConsumeGamepadButton(GamepadButton button) {
    In().padConsumed[PadIndex(button)] = true;
}

void Input::ConsumeBackKey(KeyCode key) {
    ConsumeKey(key);
    ConsumeGamepadButton(GamepadButton::B);
    ConsumeGamepadButton(GamepadButton::Start);
}

void Input::SetKey(KeyCode key, bool down) {
    auto& in = In();
    const std::size_t i = Index(key);
    if (down && !in.held[i]) {
        in.consumed[i] = false;  // a new press is a press of its own
    }
    Feed(in.held, in.pendingDown, in.pendingUp, i, down);
}

void Input::SetMousePosition(glm::vec2 position) {
    In().mouse = position;
}

void Input::SetMouseButton(int button, bool down) {
    auto& in = In();
    Feed(in.buttonHeld, in.buttonPendingDown, in.buttonPendingUp, Button(button), down);
}

glm::vec2 Input::mouseScrollDelta() {
    return In().scroll;
}

void Input::AddMouseScroll(glm::vec2 steps) {
    In().pendingScroll += steps;
}

int Input::touchCount() {
    return static_cast<int>(In().fingers.size());
}

Touch Input::GetTouch(int index) {
    const auto& fingers = In().fingers;
    KESTROVA_ASSERT(index >= 0 && index < static_cast<int>(fingers.size()),
                    "no touch at that index");
    return fingers[static_cast<std::size_t>(index)].touch;
}

// A reported finger that has lifted no longer matches, so the same id going down again gets its
// own entry while the old one finishes as Ended.
void Input::SetTouch(int fingerId, glm::vec2 position, bool down) {
    auto& fingers = In().fingers;
    auto found = std::find_if(fingers.begin(), fingers.end(), [&](const auto& f) {
        return f.touch.fingerId == fingerId && (f.fedDown || !f.seen);
    });
    if (found == fingers.end()) {
        if (down) {
            detail::InputState::Finger finger;
            // The entry counts in touchCount at once, before BeginFrame has handled it, so its
            // reported position is filled in here too.
            finger.touch.fingerId = fingerId;
            finger.touch.position = position;
            finger.fedPosition = position;
            fingers.push_back(finger);
        }
        return;
    }
    found->fedPosition = position;
    // Once lifted, an entry stays lifted even if down is fed again, so its Ended phase is not
    // lost.
    found->fedDown = found->fedDown && down;
}

bool Input::gamepadConnected() {
    return In().padConnected;
}

bool Input::GetGamepadButton(GamepadButton button) {
    const std::size_t i = PadIndex(button);
    return In().padHeld[i] && !In().padConsumed[i];
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    const std::size_t i = PadIndex(button);
    return In().padDown[i] && !In().padConsumed[i];
}
bool Input::GetGamepadButtonUp(GamepadButton button) {
    return In().padUp[PadIndex(button)];
}

// The checked access throws std::out_of_range for GamepadAxis::Count or beyond.
float Input::GetGamepadAxis(GamepadAxis axis) {
    return In().padAxes.at(static_cast<std::size_t>(axis));
}

void Input::SetGamepadConnected(bool connected) {
    auto& in = In();
    if (!connected) {
        // Released through Feed, so buttons held at the moment of disconnection still report an up
        // edge in the next frame.
        for (std::size_t i = 0; i < in.padHeld.size(); ++i) {
            Feed(in.padHeld, in.padPendingDown, in.padPendingUp, i, false);
        }
        in.padAxes.fill(0.0f);
    }
    in.padConnected = connected;
}

void Input::SetGamepadButton(GamepadButton button, bool down) {
    auto& in = In();
    const std::size_t i = PadIndex(button);
    if (down && !in.padHeld[i]) {
        in.padConsumed[i] = false;
    }
    Feed(in.padHeld, in.padPendingDown, in.padPendingUp, i, down);
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // NaN is caught first because clamp would let it through. A value of -0.4 stays as it is on a
    // stick but becomes 0 on a trigger.
    In().padAxes.at(static_cast<std::size_t>(axis)) =
        std::isnan(value) ? 0.0f : std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

// Goes through the setters so that whatever was held produces its up edge. Pointer position and
// pending scroll are left alone.
void Input::ReleaseAll() {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        SetKey(static_cast<KeyCode>(i), false);
    }
    for (int b = 0; b < 3; ++b) {
        SetMouseButton(b, false);
    }
    for (auto& finger : In().fingers) {
        finger.fedDown = false;
    }
    // Disconnecting is used here only to release buttons and centre the axes; the saved flag is
    // put back so the pad still reads as connected.
    const bool connected = In().padConnected;
    SetGamepadConnected(false);
    In().padConnected = connected;
}

// The match is exact and case-sensitive: "space" is found, "Space" gives nullopt.
std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) {
    return kKeyNames[Index(key)];
}

std::optional<GamepadButton> Input::GamepadButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kPadButtonNames.size(); ++i) {
        if (kPadButtonNames[i] == name) {
            return static_cast<GamepadButton>(i);
        }
    }
    return std::nullopt;
}

std::string_view Input::GamepadButtonName(GamepadButton button) {
    return kPadButtonNames[PadIndex(button)];
}

}  // namespace engine
