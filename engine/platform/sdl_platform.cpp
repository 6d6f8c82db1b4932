// The SDL back end of the platform module: one window with the GL context its render device
// needs (desktop OpenGL core or OpenGL ES), and every input device SDL knows.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/device_input.h"
#include "engine/platform/platform_module.h"
#include "engine/platform/sdl_input_local.h"

namespace engine::platform {
namespace {

// Taken and given back as a set: the audio module holds SDL's audio part on its own.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Drivers that draw where nobody can see: a run that lands on one of them by
// default has no display.
bool InvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

class SdlPlatform final : public PlatformModule {
public:
    SdlPlatform() = default;
    // Open can stop halfway, so each release is guarded by what was really obtained. The order
    // runs backwards: controllers and context go while SDL is still up, the context before the
    // window it was made for, the subsystems last.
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
#if defined(__ANDROID__)
        // The game saves when it goes to the background, and Android may stop it there at any
        // moment: its frames must go on after the app is paused, not block in the event loop
        // until it comes back. The back button is the game's back key, not the activity's.
        SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#endif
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
        const GlContextVersion& context = settings.context;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, context.embedded
                                                             ? SDL_GL_CONTEXT_PROFILE_ES
                                                             : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, context.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, context.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

        const int width = settings.width;
        const int height = settings.height;
        m_windowed = {width, height};
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (settings.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!m_window) {
            *error = std::string("cannot open a window (") + SDL_GetError() + ")";
            return false;
        }
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) {
            *error = "no " + context.Describe() + " (" + SDL_GetError() + ")";
            return false;
        }
        SDL_GL_MakeCurrent(m_window, m_context);
        SetVsync(settings.vsync);
        if (settings.mode != WindowMode::Windowed) {
            SetWindowMode(settings.mode, m_windowed);
        }
        if (!settings.pointerShown) {
            SDL_ShowCursor(SDL_DISABLE);
        }
        m_lastCounter = SDL_GetPerformanceCounter();
        Debug::Log("Window " + std::to_string(width) + "x" + std::to_string(height) + " on " +
                   driver);
        return true;
    }

    bool windowed() const override {
        return true;
    }

    // Each side is at least 1, so an aspect ratio worked out from it never divides by zero.
    glm::ivec2 drawableSize() const override {
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        return {std::max(w, 1), std::max(h, 1)};
    }

    bool Resize(glm::ivec2 pixels, std::string* error) override {
        if (m_mode != WindowMode::Windowed) {
            *error = "the window is full screen; leave full screen (F11) to resize it";
            return false;
        }
        // The window's size is in screen units, which a high-density display shows with more
        // pixels each.
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        const glm::vec2 density =
            w > 0 && h > 0 ? glm::vec2(drawableSize()) / glm::vec2(w, h) : glm::vec2(1.0f);
        const glm::ivec2 units =
            glm::max(glm::ivec2(glm::round(glm::vec2(pixels) / density)), glm::ivec2(1));
        SDL_SetWindowSize(m_window, units.x, units.y);
        return true;
    }

    // Seconds since the previous call. Every call moves the mark, so a second call in one frame
    // would return nearly nothing and shorten the next measurement. With a counter of 10,000,000
    // ticks a second, a difference of 200,000 gives 0.02.
    double MeasureFrameTime() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first call has no earlier frame to measure from and would count the loading time, so
        // it reports a sixtieth of a second.
        const double seconds = m_first ? 1.0 / 60.0
                                       : static_cast<double>(now - m_lastCounter) /
                                             static_cast<double>(SDL_GetPerformanceFrequency());
        m_first = false;
        m_lastCounter = now;
        return seconds;
    }

    glm::vec2 pointerDelta() const override {
        return m_input.pointerDelta();
    }
    float wheelDelta() const override {
        return m_input.wheelDelta();
    }
    const std::vector<Touch>& touches() const override {
        return m_input.touches();
    }
    const GamepadState& gamepad() const override {
        return m_input.gamepad();
    }
    bool fullscreen() const override {
        return m_mode != WindowMode::Windowed;
    }

    void SetWindowMode(WindowMode mode, glm::ivec2 resolution) override {
        Uint32 flags = 0;
        if (mode == WindowMode::Fullscreen) {
            // The display's own mode nearest to the resolution asked for.
            const SDL_DisplayMode wanted{0, resolution.x, resolution.y, 0, nullptr};
            SDL_DisplayMode nearest;
            const int display = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
            if (SDL_GetClosestDisplayMode(display, &wanted, &nearest) != nullptr) {
                SDL_SetWindowDisplayMode(m_window, &nearest);
            }
            flags = SDL_WINDOW_FULLSCREEN;
        } else if (mode == WindowMode::Borderless) {
            flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        if (SDL_SetWindowFullscreen(m_window, flags) != 0) {
            Debug::LogWarning(std::string("Cannot change the window's mode: ") + SDL_GetError());
            return;
        }
        m_mode = mode;
        if (mode == WindowMode::Windowed) {
            m_windowed = glm::max(resolution, glm::ivec2(1));
            SDL_SetWindowSize(m_window, m_windowed.x, m_windowed.y);
        }
    }

    void SetVsync(bool on) override {
        if (on) {
            // Adaptive sync first; plain vsync where there is none.
            m_paced = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
            // The offscreen driver accepts an interval but has no display to wait for.
            m_paced = m_paced && !InvisibleDriver(videoDriver());
        } else {
            SDL_GL_SetSwapInterval(0);
            m_paced = false;
        }
    }

    WindowMode windowMode() const override {
        return m_mode;
    }

    glm::ivec2 windowedSize() const override {
        return m_windowed;
    }

    std::string videoDriver() const override {
        const char* name = SDL_GetCurrentVideoDriver();
        // SDL returns null when no video driver is running, and a std::string must not be built
        // from null.
        return name ? name : "";
    }

    bool pacedByDisplay() const override {
        return m_paced;
    }

    DeviceInput& devices() override {
        return m_input.devices();
    }

    void BeginFrame() override {
        // The movement is cleared before the queue is drained, so the deltas cover just the events
        // handled in this frame.
        m_input.BeginFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            Handle(event);
        }
    }

    void EndOfFrame() override {
        SDL_GL_SwapWindow(m_window);
        // The game's clipboard reaches the desktop's once per change.
        const std::string& copied = Application::clipboardText();
        if (copied != m_clipboard) {
            // Remembered before the attempt, so a failed copy warns once instead of every frame
            // and is tried again only when the text changes. Both sides start empty, so a game
            // that copies nothing leaves the desktop's clipboard alone.
            m_clipboard = copied;
            if (SDL_SetClipboardText(copied.c_str()) != 0) {
                Debug::LogWarning(std::string("could not copy to the clipboard: ") +
                                  SDL_GetError());
            }
        }
    }

private:
    // Measured anew for each event, because a resize earlier in the same queue changes the scale.
    // An 800x600 window with a 1600x1200 drawable has two pixels to a point.
    PixelMapping Pixels() const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        return {glm::vec2(w, h), glm::vec2(drawableSize())};
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_WINDOWEVENT:
                // A full-screen size is the display's, not the one to come back to.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                    m_mode == WindowMode::Windowed) {
                    m_windowed = {event.window.data1, event.window.data2};
                    return;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
                    // A replay's screen keeps the recorded size.
                    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                        m_input.devices().devicesHeard()) {
                        SetWindowMode(m_mode == WindowMode::Windowed ? WindowMode::Borderless
                                                                     : WindowMode::Windowed,
                                      m_windowed);
                    }
                    return;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                    m_pads.push_back(pad);
                    m_input.PadConnected(
                        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
                    const char* name = SDL_GameControllerName(pad);
                    Debug::Log(std::string("Controller connected: ") + (name ? name : "unnamed"));
                }
                return;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto found =
                    std::find_if(m_pads.begin(), m_pads.end(), [&](SDL_GameController* pad) {
                        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) ==
                               event.cdevice.which;
                    });
                if (found != m_pads.end()) {
                    SDL_GameControllerClose(*found);
                    m_pads.erase(found);
                    m_input.PadDisconnected(event.cdevice.which);
                }
                return;
            }
            default:
                break;
        }
        m_input.Handle(event, Pixels());
    }

    bool m_initialised = false;
    bool m_paced = false;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::vector<SDL_GameController*> m_pads;
    WindowMode m_mode = WindowMode::Windowed;
    glm::ivec2 m_windowed{0};  // the window's size when it was last windowed
    Uint64 m_lastCounter = 0;
    bool m_first = true;
    std::string m_clipboard;  // what was last handed to the desktop's clipboard
    SdlInput m_input;
};

}  // namespace

// Returns null with the reason in *error when opening fails; the half-opened platform is destroyed
// on the way out and releases what it had taken.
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
