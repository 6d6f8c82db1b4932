#pragma once
// Keys and pointer of the current engine context, fed by the window or the
// control protocol at any time (main thread). GetKeyDown/GetKeyUp report the
// edges seen at the frame's input step: a key pressed and released between two
// frames reads as down and up in the next frame, and not as held.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

// Names (KeyFromName, KeyName): "escape", "space", "return", "backspace", "tab",
// "a".."z", "0".."9", "up", "down", "left", "right", "left shift", "right shift",
// "left ctrl", "right ctrl", "left alt", "right alt".
enum class KeyCode {
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

class Input {
public:
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed since the last frame
    static bool GetKeyUp(KeyCode key);    // released since the last frame
    static bool anyKey();
    static glm::vec2 mousePosition();            // pixels, origin bottom left
    static bool GetMouseButton(int button);      // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);  // other buttons read false
    static bool GetMouseButtonUp(int button);

    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(glm::vec2 position);
    static void SetMouseButton(int button, bool down);  // out of 0..2 asserts
    static void ReleaseAll();                           // e.g. when the window loses focus

    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);
};

}  // namespace engine
