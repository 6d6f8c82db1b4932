#include "engine/core/input.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"

namespace engine {
namespace {

TEST(Input, EdgesAreSeenAtTheFrameAfterTheChange) {
    Engine engine;
    struct Step {
        std::optional<bool> set;  // key change before the frame
        bool held, down, up;
    };
    const Step steps[] = {
        {true, true, true, false},
        {std::nullopt, true, false, false},
        {false, false, false, true},
        {std::nullopt, false, false, false},
    };
    for (const Step& s : steps) {
        // An empty value means no call at all, so the key keeps its last state: in the second row
        // it is still held, but its down edge is gone.
        if (s.set) {
            Input::SetKey(KeyCode::Escape, *s.set);
        }
        engine.RunFrame();
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), s.held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), s.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), s.up);
    }
    // A tap between two frames is not lost.
    Input::SetKey(KeyCode::Space, true);
    Input::SetKey(KeyCode::Space, false);
    // Both changes fall into one frame, so both edges show together while the key already reads as
    // not held.
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    Input::SetMousePosition({3, 4});
    Input::SetMouseButton(0, true);
    engine.RunFrame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(3, 4));
    EXPECT_TRUE(Input::GetMouseButton(0) && Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(Input, TouchesReportEachPhaseOnce) {
    Engine engine;
    struct Step {
        std::optional<std::pair<glm::vec2, bool>> feed;  // finger 5 before the frame
        int count;
        TouchPhase phase;
        // The delta counts from the previous frame, not from where the touch began: (10, 20) to
        // (15, 20) gives (5, 0), then the release at (15, 25) gives (0, 5).
        glm::vec2 position, delta;
    };
    const Step steps[] = {
        {std::pair{glm::vec2(10, 20), true}, 1, TouchPhase::Began, {10, 20}, {0, 0}},
        {std::nullopt, 1, TouchPhase::Stationary, {10, 20}, {0, 0}},
        {std::pair{glm::vec2(15, 20), true}, 1, TouchPhase::Moved, {15, 20}, {5, 0}},
        {std::pair{glm::vec2(15, 25), false}, 1, TouchPhase::Ended, {15, 25}, {0, 5}},
        {std::nullopt, 0, TouchPhase::Ended, {}, {}},
    };
    for (const Step& s : steps) {
        if (s.feed) {
            Input::SetTouch(5, s.feed->first, s.feed->second);
        }
        engine.RunFrame();
        ASSERT_EQ(Input::touchCount(), s.count);
        // With no touch left there is nothing to read, so the phase and positions in the last row
        // are not compared.
        if (s.count == 1) {
            const Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.fingerId, 5);
            EXPECT_EQ(t.phase, s.phase);
            EXPECT_EQ(t.position, s.position);
            EXPECT_EQ(t.deltaPosition, s.delta);
        }
    }
    // A tap quicker than a frame still begins and ends.
    Input::SetTouch(1, {1, 1}, true);
    Input::SetTouch(1, {1, 1}, false);
    // A touch has one phase at a time, so unlike a key tap its end is held back until the second
    // frame.
    engine.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(Input, GamepadButtonsHaveEdgesAndAxesStayInRange) {
    Engine engine;
    EXPECT_FALSE(Input::gamepadConnected());
    Input::SetGamepadConnected(true);
    Input::SetGamepadButton(GamepadButton::A, true);
    // Values out of range are clamped: the stick axis stops at -1, the trigger at 0.
    Input::SetGamepadAxis(GamepadAxis::LeftX, -3.0f);
    Input::SetGamepadAxis(GamepadAxis::RightTrigger, -0.5f);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -1.0f);
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f);
    engine.RunFrame();
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));
    // Unplugged: everything lets go, with the edge a game would wait for.
    Input::SetGamepadConnected(false);
    // No release was fed for A, so the disconnect alone has to produce the up edge and bring the
    // stick back to 0.
    engine.RunFrame();
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
}

TEST(Input, AConsumedPressIsNeitherHeldNorPressedUntilTheNextPress) {
    // The same rule for a key and for a pad button.
    const struct {
        const char* what;
        std::function<void(bool)> set;
        std::function<void()> consume;
        std::function<bool()> held, down, up;
    } inputs[] = {
        {"a key", [](bool d) { Input::SetKey(KeyCode::Escape, d); },
         [] { Input::ConsumeKey(KeyCode::Escape); }, [] { return Input::GetKey(KeyCode::Escape); },
         [] { return Input::GetKeyDown(KeyCode::Escape); },
         [] { return Input::GetKeyUp(KeyCode::Escape); }},
        {"a pad button", [](bool d) { Input::SetGamepadButton(GamepadButton::B, d); },
         [] { Input::ConsumeGamepadButton(GamepadButton::B); },
         [] { return Input::GetGamepadButton(GamepadButton::B); },
         [] { return Input::GetGamepadButtonDown(GamepadButton::B); },
         [] { return Input::GetGamepadButtonUp(GamepadButton::B); }},
    };
    for (const auto& in : inputs) {
        SCOPED_TRACE(in.what);
        Engine engine;
        Input::SetGamepadConnected(true);
        in.set(true);
        engine.RunFrame();
        ASSERT_TRUE(in.down());
        in.consume();
        EXPECT_FALSE(in.down()) << "a later reader in the same frame";
        EXPECT_FALSE(in.held());
        engine.RunFrame();
        EXPECT_FALSE(in.held()) << "still held, still used up";
        in.set(true);  // held already: no new press
        engine.RunFrame();
        EXPECT_FALSE(in.held());
        in.set(false);
        engine.RunFrame();
        EXPECT_TRUE(in.up()) << "the release is seen";
        in.set(true);
        engine.RunFrame();
        EXPECT_TRUE(in.down() && in.held()) << "the next press is its own";

        // Consumed in the frame of a tap, then pressed again before the next frame.
        in.set(false);
        engine.RunFrame();
        in.set(true);
        in.set(false);
        engine.RunFrame();
        in.consume();
        in.set(true);
        engine.RunFrame();
        EXPECT_TRUE(in.down());
    }
    Engine engine;
    Input::SetKey(KeyCode::W, true);
    engine.RunFrame();
    Input::ConsumeKey(KeyCode::W);
    EXPECT_FALSE(Input::anyKey());
}

TEST(Input, TheBackKeyIsEscapeOrThePadsBOrStartUnlessAToolTakesEscape) {
    const struct {
        std::function<void(bool)> set;
        KeyCode asked;  // the keyboard key the back key is read with
        bool back;
    } cases[] = {
        {[](bool d) { Input::SetKey(KeyCode::Escape, d); }, KeyCode::Escape, true},
        {[](bool d) { Input::SetGamepadButton(GamepadButton::B, d); }, KeyCode::Escape, true},
        {[](bool d) { Input::SetGamepadButton(GamepadButton::Start, d); }, KeyCode::Escape, true},
        {[](bool d) { Input::SetGamepadButton(GamepadButton::A, d); }, KeyCode::Escape, false},
        {[](bool d) { Input::SetKey(KeyCode::P, d); }, KeyCode::Escape, false},
        {[](bool d) { Input::SetKey(KeyCode::P, d); }, KeyCode::P, true},
        {[](bool d) { Input::SetKey(KeyCode::Escape, d); }, KeyCode::P, false},
        {[](bool d) { Input::SetGamepadButton(GamepadButton::Start, d); }, KeyCode::P, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        Engine engine;
        Input::SetGamepadConnected(true);
        c.set(true);
        engine.RunFrame();
        EXPECT_EQ(Input::GetBackKeyDown(c.asked), c.back);
        EXPECT_EQ(Input::GetBackKey(c.asked), c.back);
        Input::ConsumeBackKey(c.asked);
        EXPECT_FALSE(Input::GetBackKeyDown(c.asked));
        EXPECT_FALSE(Input::GetBackKey(c.asked));
    }
}

TEST(Input, KeyNamesRoundTrip) {
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(Input::KeyFromName(Input::KeyName(key)), key);
    }
    EXPECT_EQ(Input::KeyFromName("w"), KeyCode::W);
    EXPECT_EQ(Input::KeyFromName("return"), KeyCode::Return);
    EXPECT_EQ(Input::KeyFromName("Escape"), std::nullopt);  // names are lower case
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
        const auto button = static_cast<GamepadButton>(i);
        EXPECT_EQ(Input::GamepadButtonFromName(Input::GamepadButtonName(button)), button);
    }
    EXPECT_EQ(Input::GamepadButtonFromName("left shoulder"), GamepadButton::LeftShoulder);
    EXPECT_EQ(Input::GamepadButtonFromName("A"), std::nullopt);
}

// An action reads through its binding: any bound key or the bound button, held or pressed, and
// consumed presses count as the keys' do. A rebinding takes effect at once; an action nothing
// was bound to reads as never pressed.
TEST(Input, ActionsReadTheirBoundKeysAndButton) {
    Engine engine;
    Input::SetGamepadConnected(true);
    Input::SetActionBinding("attack", {{KeyCode::Space, KeyCode::F}, GamepadButton::A});
    EXPECT_FALSE(Input::GetAction("jump"));
    EXPECT_EQ(Input::GetActionBinding("jump"), nullptr);

    const struct {
        const char* name;
        std::function<void(bool)> press;
    } presses[] = {
        {"first key", [](bool d) { Input::SetKey(KeyCode::Space, d); }},
        {"second key", [](bool d) { Input::SetKey(KeyCode::F, d); }},
        {"button", [](bool d) { Input::SetGamepadButton(GamepadButton::A, d); }},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        p.press(true);
        engine.RunFrame();
        EXPECT_TRUE(Input::GetActionDown("attack"));
        EXPECT_TRUE(Input::GetAction("attack"));
        engine.RunFrame();
        EXPECT_FALSE(Input::GetActionDown("attack"));
        EXPECT_TRUE(Input::GetAction("attack"));
        p.press(false);
        engine.RunFrame();
        EXPECT_FALSE(Input::GetAction("attack"));
    }

    // W pressed: not the attack's until it is bound there, then at once.
    Input::SetKey(KeyCode::W, true);
    engine.RunFrame();
    EXPECT_FALSE(Input::GetAction("attack"));
    EXPECT_EQ(Input::FirstKeyDown(), KeyCode::W);
    Input::SetActionBinding("attack", {{KeyCode::W}, std::nullopt});
    EXPECT_TRUE(Input::GetAction("attack"));
    EXPECT_EQ(*Input::GetActionBinding("attack"), (ActionBinding{{KeyCode::W}, std::nullopt}));
    Input::ConsumeKey(KeyCode::W);
    EXPECT_FALSE(Input::GetAction("attack"));
    EXPECT_EQ(Input::FirstKeyDown(), std::nullopt);

    Input::SetGamepadButton(GamepadButton::Y, true);
    engine.RunFrame();
    EXPECT_EQ(Input::FirstGamepadButtonDown(), GamepadButton::Y);
    Input::ClearActionBindings();
    EXPECT_EQ(Input::GetActionBinding("attack"), nullptr);
}

}  // namespace
}  // namespace engine
