// The SDL back end of the platform module: one window with an OpenGL 3.3 core
// context, and every input device SDL knows.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/platform_module.h"

namespace engine::platform {
namespace {

// Taken and given back as a set: the audio module holds SDL's audio part on its own.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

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

// Menus are driven by keys, so a pad's d-pad and face buttons also press them.
std::optional<KeyCode> KeyFromPadButton(GamepadButton button) {
    switch (button) {
        case GamepadButton::DpadUp:
            return KeyCode::UpArrow;
        case GamepadButton::DpadDown:
            return KeyCode::DownArrow;
        case GamepadButton::DpadLeft:
            return KeyCode::LeftArrow;
        case GamepadButton::DpadRight:
            return KeyCode::RightArrow;
        case GamepadButton::South:
            return KeyCode::Return;
        case GamepadButton::East:
        case GamepadButton::Start:
            return KeyCode::Escape;
        default:
            return std::nullopt;
    }
}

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

// Drivers that draw where nobody can see: a run that lands on one of them by
// default has no display.
bool InvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

class SdlPlatform final : public PlatformModule {
public:
    SdlPlatform() = default;
    ~SdlPlatform() override {
        for (SDL_GameController* pad : m_pads) {
            SDL_GameControllerClose(pad);
        }
        if (m_context) {
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window) {
            SDL_DestroyWindow(m_window);
        }
        if (m_initialised) {
            SDL_QuitSubSystem(kSubsystems);
        }
    }

    bool Open(const WindowSettings& settings, bool allowOffscreen, std::string* error) {
        m_settings = settings;
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        const bool driverChosen = chosen != nullptr && *chosen != '\0';
#if defined(__linux__) && !defined(__ANDROID__)
        // Asking SDL would probe every driver and leave their complaints on standard error.
        const auto present = [](const char* name) {
            const char* value = std::getenv(name);
            return value != nullptr && *value != '\0';
        };
        if (!driverChosen && !allowOffscreen && !present("DISPLAY") &&
            !present("WAYLAND_DISPLAY")) {
            *error = "no display";
            return false;
        }
#endif
        // A pad's events must arrive while the window is in the background too.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(kSubsystems) != 0) {
            *error = std::string("no display (") + SDL_GetError() + ")";
            return false;
        }
        m_initialised = true;
        const std::string driver = videoDriver();
        if (InvisibleDriver(driver) && !driverChosen && !allowOffscreen) {
            *error = "no display";
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

        int width = settings.width;
        int height = settings.height;
        bool full = settings.fullscreen;
        if (!settings.placementFile.empty()) {
            if (auto placement = LoadWindowPlacement(settings.placementFile)) {
                width = placement->width;
                height = placement->height;
                full = placement->fullscreen;
                m_saved = *placement;
            }
        }
        m_placement = WindowPlacement{width, height, full};
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!m_window) {
            *error = std::string("cannot open a window (") + SDL_GetError() + ")";
            return false;
        }
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) {
            *error = std::string("no OpenGL 3.3 (") + SDL_GetError() + ")";
            return false;
        }
        SDL_GL_MakeCurrent(m_window, m_context);
        if (settings.vsync) {
            // Adaptive sync first; plain vsync where there is none.
            m_paced = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
            // The offscreen driver accepts an interval but has no display to wait for.
            m_paced = m_paced && !InvisibleDriver(driver);
        } else {
            SDL_GL_SetSwapInterval(0);
        }
        if (full) {
            SetFullscreen(true);
        }
        m_lastCounter = SDL_GetPerformanceCounter();
        Debug::Log("Window " + std::to_string(width) + "x" + std::to_string(height) + " on " +
                   driver);
        return true;
    }

    bool windowed() const override {
        return true;
    }

    glm::ivec2 drawableSize() const override {
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        return {std::max(w, 1), std::max(h, 1)};
    }

    double MeasureFrameTime() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = m_first ? 1.0 / 60.0
                                       : static_cast<double>(now - m_lastCounter) /
                                             static_cast<double>(SDL_GetPerformanceFrequency());
        m_first = false;
        m_lastCounter = now;
        return seconds;
    }

    glm::vec2 pointerDelta() const override {
        return m_pointerDelta;
    }
    float wheelDelta() const override {
        return m_wheel;
    }
    const std::vector<Touch>& touches() const override {
        return m_touches;
    }
    const GamepadState& gamepad() const override {
        return m_gamepad;
    }
    bool fullscreen() const override {
        return m_placement.fullscreen;
    }

    void SetFullscreen(bool on) override {
        if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
            m_placement.fullscreen = on;
        } else {
            Debug::LogWarning(std::string("Cannot switch to full screen: ") + SDL_GetError());
        }
    }

    std::string videoDriver() const override {
        const char* name = SDL_GetCurrentVideoDriver();
        return name ? name : "";
    }

    bool pacedByDisplay() const override {
        return m_paced;
    }

    void BeginFrame() override {
        m_pointerDelta = glm::vec2(0.0f);
        m_wheel = 0.0f;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            Handle(event);
        }
    }

    void EndOfFrame() override {
        SDL_GL_SwapWindow(m_window);
    }

    void Quit() override {
        if (m_settings.placementFile.empty()) {
            return;
        }
        if (!m_saved || m_saved->width != m_placement.width ||
            m_saved->height != m_placement.height ||
            m_saved->fullscreen != m_placement.fullscreen) {
            if (SaveWindowPlacement(m_settings.placementFile, m_placement)) {
                m_saved = m_placement;
            }
        }
    }

private:
    glm::vec2 ToPixels(float windowX, float windowY) const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        const glm::vec2 drawable = drawableSize();
        const float sx = w > 0 ? drawable.x / static_cast<float>(w) : 1.0f;
        const float sy = h > 0 ? drawable.y / static_cast<float>(h) : 1.0f;
        return {windowX * sx, drawable.y - windowY * sy};
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                // Closing the window is the player quitting: everything saves.
                if (!Application::isQuitting()) {
                    Application::Quit();
                }
                break;
            case SDL_WINDOWEVENT:
                HandleWindow(event.window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(event.key);
                break;
            case SDL_MOUSEMOTION:
                Input::SetMousePosition(ToPixels(static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y)));
                m_pointerDelta += glm::vec2(event.motion.xrel, -event.motion.yrel);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                                   : event.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                              : -1;
                if (button >= 0) {
                    Input::SetMousePosition(ToPixels(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y)));
                    Input::SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                m_wheel += event.wheel.preciseY;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(event.tfinger);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                AddPad(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                RemovePad(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (IsFirstPad(event.cbutton.which)) {
                    HandlePadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (IsFirstPad(event.caxis.which)) {
                    HandlePadAxis(event.caxis.axis, event.caxis.value);
                }
                break;
            default:
                break;
        }
    }

    void HandleWindow(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // A full-screen size is the display's, not the one to come back to.
                if (!m_placement.fullscreen) {
                    m_placement.width = window.data1;
                    m_placement.height = window.data2;
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The key-up of a key held while focus leaves goes to another window.
                Input::ReleaseAll();
                break;
            default:
                break;
        }
    }

    void HandleKey(const SDL_KeyboardEvent& key) {
        if (key.keysym.scancode == SDL_SCANCODE_F11) {
            if (key.type == SDL_KEYDOWN && key.repeat == 0) {
                SetFullscreen(!m_placement.fullscreen);
            }
            return;
        }
        if (key.repeat != 0) {
            return;
        }
        if (auto code = KeyFromScancode(key.keysym.scancode)) {
            Input::SetKey(*code, key.type == SDL_KEYDOWN);
        }
    }

    void HandleFinger(const SDL_TouchFingerEvent& finger) {
        const glm::vec2 size = drawableSize();
        const glm::vec2 position{finger.x * size.x, size.y - finger.y * size.y};
        auto found = std::find_if(m_touches.begin(), m_touches.end(),
                                  [&](const Touch& t) { return t.finger == finger.fingerId; });
        if (finger.type == SDL_FINGERUP) {
            if (found != m_touches.end()) {
                m_touches.erase(found);
            }
        } else if (found != m_touches.end()) {
            found->position = position;
        } else {
            m_touches.push_back(Touch{finger.fingerId, position});
        }
    }

    void AddPad(int deviceIndex) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
            m_pads.push_back(pad);
            m_gamepad.connected = true;
            Debug::Log(std::string("Controller connected: ") +
                       (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
        }
    }

    void RemovePad(SDL_JoystickID id) {
        auto found = std::find_if(m_pads.begin(), m_pads.end(), [&](SDL_GameController* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
        });
        if (found == m_pads.end()) {
            return;
        }
        const bool wasFirst = found == m_pads.begin();
        SDL_GameControllerClose(*found);
        m_pads.erase(found);
        if (wasFirst) {
            // Keys the pad held are released with it; the next pad starts at rest.
            for (std::size_t b = 0; b < m_gamepad.buttons.size(); ++b) {
                if (m_gamepad.buttons[b]) {
                    HandlePadButtonState(static_cast<GamepadButton>(b), false);
                }
            }
            m_gamepad = GamepadState{};
            m_gamepad.connected = !m_pads.empty();
        }
    }

    bool IsFirstPad(SDL_JoystickID id) const {
        return !m_pads.empty() &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_pads.front())) == id;
    }

    void HandlePadButton(Uint8 sdlButton, bool down) {
        if (auto button = PadButton(sdlButton)) {
            HandlePadButtonState(*button, down);
        }
    }

    void HandlePadButtonState(GamepadButton button, bool down) {
        m_gamepad.buttons[static_cast<std::size_t>(button)] = down;
        if (auto key = KeyFromPadButton(button)) {
            Input::SetKey(*key, down);
        }
    }

    void HandlePadAxis(Uint8 sdlAxis, Sint16 raw) {
        auto axis = PadAxis(sdlAxis);
        if (!axis) {
            return;
        }
        float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
        // SDL's sticks point +Y down; the game's up is +Y.
        if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY) {
            value = -value;
        }
        if (std::fabs(value) < kStickDeadZone) {
            value = 0.0f;
        }
        m_gamepad.axes[static_cast<std::size_t>(*axis)] = value;
    }

    WindowSettings m_settings;
    bool m_initialised = false;
    bool m_paced = false;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::vector<SDL_GameController*> m_pads;
    WindowPlacement m_placement;
    std::optional<WindowPlacement> m_saved;  // what the file holds
    Uint64 m_lastCounter = 0;
    bool m_first = true;
    glm::vec2 m_pointerDelta{0.0f};
    float m_wheel = 0.0f;
    std::vector<Touch> m_touches;
    GamepadState m_gamepad;
};

}  // namespace

std::unique_ptr<PlatformModule> PlatformModule::OpenWindow(const WindowSettings& settings,
                                                           bool allowOffscreen,
                                                           std::string* error) {
    auto platform = std::make_unique<SdlPlatform>();
    if (!platform->Open(settings, allowOffscreen, error)) {
        return nullptr;
    }
    return platform;
}

}  // namespace engine::platform
