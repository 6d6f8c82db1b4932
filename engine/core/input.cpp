#include "engine/core/input.h"

#include <array>

#include "engine/core/assert.h"
#include "engine/core/input_local.h"

namespace engine {
namespace {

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

detail::InputState& In() {
    return detail::CurrentInput();
}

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

void InputState::BeginFrame() {
    down = pendingDown;
    up = pendingUp;
    pendingDown.fill(false);
    pendingUp.fill(false);
    buttonDown = buttonPendingDown;
    buttonUp = buttonPendingUp;
    buttonPendingDown.fill(false);
    buttonPendingUp.fill(false);
}

}  // namespace detail

bool Input::GetKey(KeyCode key) {
    return In().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return In().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return In().up[Index(key)];
}

bool Input::anyKey() {
    for (bool held : In().held) {
        if (held) {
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

void Input::SetKey(KeyCode key, bool down) {
    auto& in = In();
    Feed(in.held, in.pendingDown, in.pendingUp, Index(key), down);
}

void Input::SetMousePosition(glm::vec2 position) {
    In().mouse = position;
}

void Input::SetMouseButton(int button, bool down) {
    auto& in = In();
    Feed(in.buttonHeld, in.buttonPendingDown, in.buttonPendingUp, Button(button), down);
}

void Input::ReleaseAll() {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        SetKey(static_cast<KeyCode>(i), false);
    }
    for (int b = 0; b < 3; ++b) {
        SetMouseButton(b, false);
    }
}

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

}  // namespace engine
