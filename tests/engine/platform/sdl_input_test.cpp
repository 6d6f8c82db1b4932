// SDL events, made by hand, reach the engine's input the way a player's would.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/sdl_input_local.h"

namespace engine::platform {
namespace {

// A window of 640x360 points drawn at 1280x720 pixels (a HiDPI screen).
const PixelMapping kPixels{{640.0f, 360.0f}, {1280.0f, 720.0f}};

// Builds a key event from zeroed memory with just the fields set here. A repeat other than 0 marks
// a key-down that the system sends while the key stays held.
SDL_Event Key(SDL_Scancode code, bool down, int repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

// Events go into input by way of Feed, and the tests then look in two places. The SdlInput getters
// (pointerDelta, touches, gamepad) show an event at once, while pressed and released states in the
// static Input are read after engine.RunFrame(), which turns what arrived since the last frame
// into this frame's edges.
class SdlInputTest : public ::testing::Test {
protected:
    // Handle's result says whether the event belongs to input, not whether it changed anything: an
    // unmapped key and a button on the unread pad must return true as well.
    void Feed(const SDL_Event& e) { EXPECT_TRUE(input.Handle(e, kPixels)); }
    Engine engine;
    SdlInput input;
};

TEST_F(SdlInputTest, KeysAreHeldUntilReleasedOrTheWindowLosesFocus) {
    const struct {
        SDL_Scancode code;
        KeyCode key;
    } keys[] = {{SDL_SCANCODE_W, KeyCode::W},
                {SDL_SCANCODE_0, KeyCode::Alpha0},
                {SDL_SCANCODE_9, KeyCode::Alpha9},
                {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
                {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
                {SDL_SCANCODE_ESCAPE, KeyCode::Escape}};
    // A phone's back button is the back key too.
    Feed(Key(SDL_SCANCODE_AC_BACK, true));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Feed(Key(SDL_SCANCODE_AC_BACK, false));
    engine.RunFrame();
    for (const auto& k : keys) {
        Feed(Key(k.code, true));
    }
    Feed(Key(SDL_SCANCODE_F5, true));  // no such key in the game: ignored
    engine.RunFrame();
    for (const auto& k : keys) {
        EXPECT_TRUE(Input::GetKeyDown(k.key)) << Input::KeyName(k.key);
    }
    Feed(Key(SDL_SCANCODE_W, true, 1));  // the key repeating is no new press
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    Feed(Key(SDL_SCANCODE_W, false));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(focus);
    engine.RunFrame();
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(SdlInputTest, TheMouseIsInDrawablePixelsFromTheBottomLeft) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 60;
    move.motion.xrel = 3;
    move.motion.yrel = 4;
    Feed(move);
    // The same event twice tells the two readings apart. The position is absolute and stays put:
    // 100 * 2 = 200 across, and 720 - 60 * 2 = 600 up from the bottom. The movement adds up to 3 +
    // 3 = 6 and -(4 + 4) = -8, flipped in y but not scaled by the two pixels per point.
    Feed(move);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(200.0f, 600.0f));
    EXPECT_EQ(input.pointerDelta(), glm::vec2(6.0f, -8.0f));  // up is +y

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 350;
    // The press carries its own position, so the pointer moves with no motion event: 10 * 2 = 20
    // and 720 - 350 * 2 = 20. The engine counts the right button as 1, which is not SDL's number
    // for it.
    Feed(press);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(20.0f, 20.0f));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    Feed(wheel);
    engine.RunFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f, 2.0f));
    // The movement is a running sum, and BeginFrame is what starts it again from zero.
    input.BeginFrame();
    EXPECT_EQ(input.pointerDelta(), glm::vec2(0.0f));
}

TEST_F(SdlInputTest, FingersComeAndGo) {
    // SDL gives finger positions as fractions of the window from its top left. Finger 1 ends at
    // (0.25, 1.0), which is 0.25 * 1280 = 320 across and 720 - 720 = 0 up; finger 2 at (0, 0)
    // becomes (0, 720).
    const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    Feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Feed(finger(SDL_FINGERDOWN, 2, 0.0f, 0.0f));
    Feed(finger(SDL_FINGERMOTION, 1, 0.25f, 1.0f));
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(320.0f, 0.0f));
    EXPECT_EQ(input.touches()[1].position, glm::vec2(0.0f, 720.0f));
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(320.0f, 0.0f));
    Feed(finger(SDL_FINGERUP, 1, 0.25f, 1.0f));
    ASSERT_EQ(input.touches().size(), 1u);
    // The finger that stays moves down to index 0, so a touch has to be followed by its finger id
    // and not by its place in the list.
    EXPECT_EQ(input.touches()[0].finger, 2);
}

TEST_F(SdlInputTest, TheFirstControllerIsReadAndWhatItHeldGoesWithIt) {
    const auto button = [](SDL_JoystickID pad, Uint8 b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = b;
        return e;
    };
    const auto axis = [](SDL_JoystickID pad, Uint8 a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = a;
        e.caxis.value = value;
        return e;
    };
    // The joystick ids are arbitrary and differ from the order of connection; the pad that
    // connected first is the one read.
    input.PadConnected(7);
    input.PadConnected(9);
    Feed(button(7, SDL_CONTROLLER_BUTTON_A, true));
    Feed(button(9, SDL_CONTROLLER_BUTTON_Y, true));  // the second pad is not read
    // The lowest Sint16 has no positive counterpart: -(-32768) / 32767 would come to slightly more
    // than 1. The check below wants exactly 1, with the sign flipped because SDL counts down as
    // positive.
    Feed(axis(7, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    // 2000 of 32767 is about 0.06 of the full travel, and must read as exactly 0 rather than as a
    // small drift.
    Feed(axis(7, SDL_CONTROLLER_AXIS_RIGHTX, 2000));  // inside the dead zone
    const GamepadState& pad = input.gamepad();
    EXPECT_TRUE(pad.connected);
    EXPECT_TRUE(pad.button(GamepadButton::South));
    EXPECT_FALSE(pad.button(GamepadButton::North));
    EXPECT_EQ(pad.axis(GamepadAxis::LeftY), 1.0f);  // pushed away: up
    EXPECT_EQ(pad.axis(GamepadAxis::RightX), 0.0f);
    engine.RunFrame();
    EXPECT_TRUE(Input::gamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonDown(engine::GamepadButton::A));
    EXPECT_EQ(Input::GetGamepadAxis(engine::GamepadAxis::LeftY), 1.0f);

    // No button-up or centred axis is fed first, so the disconnection itself has to clear what the
    // pad held, both here and in the engine's Input.
    input.PadDisconnected(7);  // unplugged while A was held
    engine.RunFrame();
    EXPECT_FALSE(Input::GetGamepadButton(engine::GamepadButton::A));
    EXPECT_EQ(Input::GetGamepadAxis(engine::GamepadAxis::LeftY), 0.0f);
    EXPECT_TRUE(input.gamepad().connected);  // the other one takes over, at rest
    EXPECT_FALSE(input.gamepad().button(GamepadButton::South));
    input.PadDisconnected(9);
    EXPECT_FALSE(input.gamepad().connected);
}

TEST_F(SdlInputTest, EscapeAndTheControllersBAndStartAreTheBackKey) {
    const auto button = [](Uint8 b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 3;
        e.cbutton.button = b;
        return e;
    };
    const struct {
        const char* what;
        SDL_Event down, up;
        bool back;
    } presses[] = {
        {"escape", Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_ESCAPE, false), true},
        {"B", button(SDL_CONTROLLER_BUTTON_B, true), button(SDL_CONTROLLER_BUTTON_B, false), true},
        {"start", button(SDL_CONTROLLER_BUTTON_START, true),
         button(SDL_CONTROLLER_BUTTON_START, false), true},
        {"A", button(SDL_CONTROLLER_BUTTON_A, true), button(SDL_CONTROLLER_BUTTON_A, false), false},
    };
    input.PadConnected(3);
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        Feed(p.down);
        engine.RunFrame();
        EXPECT_EQ(Input::GetBackKeyDown(), p.back);
        Feed(p.up);
        engine.RunFrame();
        EXPECT_FALSE(Input::GetBackKey());
    }
}

// A window hidden, minimised or unfocused, and a phone's app sent to the background, all take
// the focus away; focus gained and the app back in front return it. The system's low-memory
// warning reaches the application.
TEST_F(SdlInputTest, TheWindowAndTheAppsLifeCycleMoveTheFocusAndWarnOfLowMemory) {
    int warnings = 0;
    Application::lowMemory().Add(this, [&] { ++warnings; });
    const auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    const auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const struct {
        SDL_Event event;
        bool focused;
    } steps[] = {
        {window(SDL_WINDOWEVENT_HIDDEN), false},     {window(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {window(SDL_WINDOWEVENT_MINIMIZED), false},  {window(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {app(SDL_APP_WILLENTERBACKGROUND), false},   {app(SDL_APP_DIDENTERFOREGROUND), true},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), false},
    };
    for (const auto& step : steps) {
        Feed(step.event);
        EXPECT_EQ(Application::isFocused(), step.focused) << step.event.type;
    }
    Feed(app(SDL_APP_LOWMEMORY));
    EXPECT_EQ(warnings, 1);
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsAsThePlayerWould) {
    SDL_Event close{};
    close.type = SDL_QUIT;
    Feed(close);
    // Application knows of the quit as soon as the event is handled; the engine's own flag is
    // checked after a frame has run.
    EXPECT_TRUE(Application::isQuitting());
    engine.RunFrame();
    EXPECT_TRUE(engine.quitRequested());

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // Calls Handle directly because Feed expects true. False tells the caller that the event is
    // still its own to deal with.
    EXPECT_FALSE(input.Handle(resize, kPixels));  // the window's own business
}

}  // namespace
}  // namespace engine::platform
