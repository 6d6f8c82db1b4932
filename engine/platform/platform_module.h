#pragma once
// The platform module: the window, its GL context and the input devices. Its
// events reach the engine's input (engine/core/input.h) at the start of each
// frame: keys, mouse pointer and buttons (a first touch also moves the
// pointer), touches and game controllers. Headless runs install the headless
// back end, which has no window and reports no devices.
//
// Pointer positions are drawable pixels with the origin at the bottom left,
// like Input::mousePosition.

#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine/platform/gl_context.h"

namespace engine::platform {

// Windowed; full screen at a display mode of its own (the resolution); or borderless, a window
// that covers the desktop at the desktop's resolution.
enum class WindowMode { Windowed, Fullscreen, Borderless };

struct WindowSettings {
    std::string title = "Kestrova";
    WindowMode mode = WindowMode::Windowed;
    int width = 1280;  // the window's size; in full screen the display mode's
    int height = 720;
    bool vsync = true;
    bool resizable = true;     // a replay's window keeps the recorded screen's size
    GlContextVersion context;  // what the render device draws with
    bool pointerShown = true;  // hidden where touch is the only input
};

enum class GamepadButton {
    South,  // A on most pads
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The first connected controller. Sticks read -1..1 with +Y up; triggers 0..1;
// small values inside the dead zone read 0.
struct GamepadState {
    bool connected = false;
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> buttons{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
    bool button(GamepadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    float axis(GamepadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
};

struct Touch {
    std::int64_t finger = 0;
    glm::vec2 position{0.0f};
};

class DeviceInput;

class PlatformModule : public Module {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Platform;

    static std::unique_ptr<PlatformModule> CreateHeadless();
    // A window with the settings' GL context made current on this thread, or
    // null with *error saying why (no display, no GL). A run without a display
    // is refused rather than sent to an invisible window, unless the video
    // driver was chosen explicitly (SDL_VIDEODRIVER) or allowOffscreen is set.
    static std::unique_ptr<PlatformModule> OpenWindow(const WindowSettings& settings,
                                                      bool allowOffscreen, std::string* error);

    virtual bool windowed() const = 0;
    virtual glm::ivec2 drawableSize() const = 0;  // pixels; headless: 1280x720 until resized
    // Asks for a drawable of that many pixels (both at least 1), read by drawableSize() at
    // once. A window takes the size (and keeps it, as if the player had dragged it there)
    // unless it is full screen, which is refused with *error saying why.
    virtual bool Resize(glm::ivec2 pixels, std::string* error) = 0;
    // Unscaled seconds since the previous call (the first call: one 60th); the
    // headless back end always answers one 60th, so headless runs stay deterministic.
    virtual double MeasureFrameTime() = 0;
    virtual glm::vec2 pointerDelta() const = 0;  // pixels the mouse moved this frame
    virtual float wheelDelta() const = 0;        // notches this frame, + away from the player
    virtual const std::vector<Touch>& touches() const = 0;
    virtual const GamepadState& gamepad() const = 0;
    virtual bool fullscreen() const = 0;  // full screen or borderless
    // F11 toggles between a window and borderless full screen. In full screen the resolution
    // picks the display mode nearest to it; a windowed window takes it as its size.
    virtual void SetWindowMode(WindowMode mode, glm::ivec2 resolution) = 0;
    virtual void SetVsync(bool on) = 0;
    // The mode the window is in, and its size when it was last windowed.
    virtual WindowMode windowMode() const = 0;
    virtual glm::ivec2 windowedSize() const = 0;
    virtual std::string videoDriver() const = 0;
    // Swapping waits for the display (vsync), so the frame loop needs no timer of its own.
    virtual bool pacedByDisplay() const = 0;
    // Where every device event passes on its way to the game (device_input.h): recorded
    // there, delivered there by the autoplay bot and a replay. Headless runs have no devices of
    // their own, only what is delivered.
    virtual DeviceInput& devices() = 0;
};

// The window's size as older versions kept it, in a small JSON file of the data folder; the
// game's settings hold it now, and read the old file until they are first saved.
struct WindowPlacement {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};
// Nullopt when there is no file; a file that cannot be read is set aside
// (NAME.corrupt-<time>) with one error line, and reads as none.
std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& file);

}  // namespace engine::platform
