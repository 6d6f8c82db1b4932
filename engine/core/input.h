#pragma once
// Keys, pointer, touches and gamepad of the current engine context, fed by the
// window or the control protocol at any time (main thread). GetKeyDown/GetKeyUp
// report the edges seen at the frame's input step: a key pressed and released
// between two frames reads as down and up in the next frame, and not as held.
// Escape is the back key (the phone's back button arrives as escape), and so
// are the gamepad's B and Start.
//
// A press that has done its work is consumed: the key or pad button then reads
// as neither held nor pressed until it is pressed again (its release still
// reads as released). One press thus acts once, however many components read
// it in a frame, and does not act again on the screen it opened.
// Positions are screen pixels with the origin at the bottom left.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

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

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Buttons by position on the pad (A is the bottom face button).
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};
// Sticks read -1..1 (right and up positive); triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// What one of the game's actions ("attack", "forward") is bound to: any of the keys, or the
// gamepad button. The game names its actions and installs their bindings; an action nothing
// was bound to reads as never pressed.
struct ActionBinding {
    std::vector<KeyCode> keys;
    std::optional<GamepadButton> button;
    bool operator==(const ActionBinding&) const = default;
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

    static glm::vec2 mouseScrollDelta();  // wheel steps this frame, up positive

    // Touches of this frame in the order the fingers went down. A finger that
    // lifts is reported once as Ended, then gone; one that goes down and up
    // between two frames reads as Began, then Ended in the frame after.
    static int touchCount();
    static Touch GetTouch(int index);  // out of 0..touchCount()-1 asserts

    static bool gamepadConnected();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);

    // The back key: `key` (Escape, unless a tool keeps Escape for itself) or
    // the gamepad's B or Start.
    static bool GetBackKey(KeyCode key = KeyCode::Escape);      // held
    static bool GetBackKeyDown(KeyCode key = KeyCode::Escape);  // pressed since the last frame

    // Actions, read through their bindings: held when any bound key or the bound button is
    // held, pressed when one of them was pressed since the last frame.
    static bool GetAction(std::string_view action);
    static bool GetActionDown(std::string_view action);
    static void SetActionBinding(std::string_view action, ActionBinding binding);
    static void ClearActionBindings();
    // Null when nothing was bound to the action.
    static const ActionBinding* GetActionBinding(std::string_view action);

    // The first key (in KeyCode order) or gamepad button pressed since the last frame and not
    // consumed: how a key is chosen by pressing it.
    static std::optional<KeyCode> FirstKeyDown();
    static std::optional<GamepadButton> FirstGamepadButtonDown();

    static void ConsumeKey(KeyCode key);
    static void ConsumeGamepadButton(GamepadButton button);
    static void ConsumeBackKey(KeyCode key = KeyCode::Escape);  // the key, B and Start

    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(glm::vec2 position);
    static void SetMouseButton(int button, bool down);  // out of 0..2 asserts
    static void AddMouseScroll(glm::vec2 steps);
    static void SetTouch(int fingerId, glm::vec2 position, bool down);
    static void SetGamepadConnected(bool connected);  // disconnecting releases everything
    static void SetGamepadButton(GamepadButton button, bool down);
    static void SetGamepadAxis(GamepadAxis axis, float value);  // clamped to the axis range
    static void ReleaseAll();                                   // e.g. when the window loses focus

    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);
    // "a", "b", "x", "y", "back", "start", "left shoulder", "right shoulder", "left stick",
    // "right stick", "dpad up", "dpad down", "dpad left", "dpad right".
    static std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
    static std::string_view GamepadButtonName(GamepadButton button);
};

}  // namespace engine
