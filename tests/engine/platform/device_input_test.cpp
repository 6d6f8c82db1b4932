// Device events on their way to the game: a device's own at once, delivered ones at the next
// frame's start, each seen by the tap as it reaches the engine's input.

#include "engine/platform/device_input.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace engine::platform {
namespace {

using Kind = DeviceEvent::Kind;

DeviceEvent Key(KeyCode key, bool down) {
    return {.kind = Kind::Key, .code = static_cast<int>(key), .down = down};
}

class DeviceInputTest : public ::testing::Test {
protected:
    DeviceInputTest() {
        devices.SetTap([this](const DeviceEvent& event) { tapped.push_back(event); });
    }
    void Frame() {
        devices.BeginFrame();
        engine.RunFrame();
    }
    Engine engine;
    DeviceInput devices;
    std::vector<DeviceEvent> tapped;
};

TEST_F(DeviceInputTest, DeliveredEventsReachTheGameAtTheNextFramesStartInTheirOrder) {
    devices.Deliver(Key(KeyCode::W, true));
    devices.Deliver({.kind = Kind::PointerMoved, .position = {10, 20}, .delta = {3, -4}});
    devices.Deliver({.kind = Kind::PointerMoved, .position = {12, 18}, .delta = {2, -2}});
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(tapped.empty());
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(12, 18));
    EXPECT_EQ(devices.pointerDelta(), glm::vec2(5, -6));
    ASSERT_EQ(tapped.size(), 3u);
    EXPECT_EQ(tapped[0], Key(KeyCode::W, true));
    EXPECT_EQ(tapped[2].position, glm::vec2(12, 18));
    Frame();  // movement counts from zero each frame
    EXPECT_EQ(devices.pointerDelta(), glm::vec2(0.0f));
}

TEST_F(DeviceInputTest, AnEventThatRepeatsTheStateItFindsChangesNothingAndIsNotTapped) {
    devices.Deliver(Key(KeyCode::Space, true));
    devices.Deliver(Key(KeyCode::Space, true));
    devices.Deliver(Key(KeyCode::Space, false));
    devices.Deliver(Key(KeyCode::Space, true));
    Frame();
    EXPECT_EQ(tapped.size(), 3u);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Pressed and released and pressed between two frames: the edges show.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(DeviceInputTest, UnheardDevicesReachNothingButDeliveredEventsStillDo) {
    devices.SetDevicesHeard(false);
    devices.Apply(Key(KeyCode::A, true));
    devices.Apply({.kind = Kind::Quit});
    devices.Deliver(Key(KeyCode::D, true));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_TRUE(devices.closeAsked());
    ASSERT_EQ(tapped.size(), 1u);

    devices.SetDevicesHeard(true);
    devices.Apply({.kind = Kind::Quit});
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(DeviceInputTest, FingersPadsAndTheWheelKeepTheDeviceStateAndTheEnginesInput) {
    devices.Deliver({.kind = Kind::Finger, .down = true, .id = 7, .position = {100, 50}});
    devices.Deliver({.kind = Kind::Wheel, .delta = {0.0f, 2.0f}});
    devices.Deliver({.kind = Kind::PadConnected, .down = true});
    devices.Deliver(
        {.kind = Kind::PadButton, .code = static_cast<int>(GamepadButton::South), .down = true});
    devices.Deliver({.kind = Kind::PadAxis,
                     .code = static_cast<int>(GamepadAxis::RightX),
                     .delta = {0.5f, 0.0f}});
    Frame();
    ASSERT_EQ(devices.touches().size(), 1u);
    EXPECT_EQ(devices.touches()[0].finger, 7);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 50));
    EXPECT_EQ(devices.wheelDelta(), 2.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f, 2.0f));
    EXPECT_TRUE(devices.gamepad().button(GamepadButton::South));
    EXPECT_TRUE(Input::GetGamepadButtonDown(engine::GamepadButton::A));
    EXPECT_EQ(Input::GetGamepadAxis(engine::GamepadAxis::RightX), 0.5f);

    devices.Deliver({.kind = Kind::Finger, .down = false, .id = 7, .position = {100, 50}});
    devices.Deliver({.kind = Kind::PadConnected, .down = false});
    Frame();
    EXPECT_TRUE(devices.touches().empty());
    EXPECT_FALSE(devices.gamepad().connected);
    EXPECT_FALSE(devices.gamepad().button(GamepadButton::South));
    EXPECT_TRUE(Input::GetGamepadButtonUp(engine::GamepadButton::A));
}

// As on a phone: a finger plays, while keys, the pointer and the wheel reach nothing and are not
// recorded, whether a device made them or they were delivered.
TEST_F(DeviceInputTest, TouchOnlyLetsFingersThroughAndNothingOfTheKeyboardOrTheMouse) {
    devices.SetTouchOnly(true);
    devices.Apply(Key(KeyCode::W, true));
    devices.Deliver(Key(KeyCode::Space, true));
    devices.Deliver({.kind = Kind::PointerMoved, .position = {10, 10}, .delta = {5, 5}});
    devices.Deliver({.kind = Kind::PointerButton, .code = 0, .down = true, .position = {10, 10}});
    devices.Deliver({.kind = Kind::Wheel, .delta = {0.0f, 1.0f}});
    devices.Deliver({.kind = Kind::Finger, .down = true, .id = 3, .position = {40, 30}});
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0.0f));
    EXPECT_EQ(devices.pointerDelta(), glm::vec2(0.0f));
    EXPECT_EQ(devices.wheelDelta(), 0.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40, 30));
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0].kind, Kind::Finger);
}

// The platform's life cycle reaches the application: the focus leaving (every held key let go)
// and coming back, each change raised once, and the warning that memory runs low.
TEST_F(DeviceInputTest, FocusAndLowMemoryReachTheApplicationOncePerChange) {
    std::vector<bool> changes;
    int warnings = 0;
    Application::focusChanged().Add(this, [&](bool focused) { changes.push_back(focused); });
    Application::lowMemory().Add(this, [&] { ++warnings; });
    devices.Apply(Key(KeyCode::W, true));
    devices.Apply({.kind = Kind::FocusLost});
    devices.Apply({.kind = Kind::FocusLost});  // hidden as well as unfocused: one change
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Application::isFocused());
    devices.Apply({.kind = Kind::LowMemory});
    devices.Deliver({.kind = Kind::FocusGained});
    EXPECT_FALSE(Application::isFocused());  // delivered: at the next frame's start
    Frame();
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(warnings, 1);
}

TEST(DeviceEvent, KindsRoundTripByNameAndCodesOutOfRangeAreInvalid) {
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
        const auto kind = static_cast<Kind>(k);
        EXPECT_EQ(KindFromName(KindName(kind)), kind) << KindName(kind);
    }
    EXPECT_EQ(KindFromName("keyboard"), std::nullopt);
    const struct {
        DeviceEvent event;
        bool valid;
    } cases[] = {
        {{.kind = Kind::Key, .code = 0}, true},
        {{.kind = Kind::Key, .code = static_cast<int>(KeyCode::Count) - 1}, true},
        {{.kind = Kind::Key, .code = static_cast<int>(KeyCode::Count)}, false},
        {{.kind = Kind::Key, .code = -1}, false},
        {{.kind = Kind::PointerButton, .code = 2}, true},
        {{.kind = Kind::PointerButton, .code = 3}, false},
        {{.kind = Kind::PadButton, .code = static_cast<int>(GamepadButton::Count)}, false},
        {{.kind = Kind::PadAxis, .code = static_cast<int>(GamepadAxis::Count) - 1}, true},
        {{.kind = Kind::PadAxis, .code = 99}, false},
        {{.kind = Kind::Finger, .code = 99}, true},  // a finger has no code
        {{.kind = Kind::Count}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValid(c.event), c.valid)
            << KindName(c.event.kind == Kind::Count ? Kind::Key : c.event.kind) << " "
            << c.event.code;
    }
}

}  // namespace
}  // namespace engine::platform
