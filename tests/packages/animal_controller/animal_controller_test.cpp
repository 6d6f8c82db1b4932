// The player's animal: its states from input, movement over the terrain with
// the character mover, the attack's timing, death, hits taken and the tuning
// scales.
#include "packages/animal_controller/animal_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/ui/ui_module.h"
#include "packages/creature_ai/top_down_character_controller.h"
#include "tests/packages/animal_controller/animal_fixture.h"
#include "tests/support/shipped_content.h"
#include "tests/support/ui_canvas.h"

namespace animal_controller {
namespace {

using engine::Input;
using engine::KeyCode;

// Length of one frame in seconds, used to turn counts of frames into times and to express
// tolerances in frames.
constexpr float kFrame = 1.0f / 60.0f;

class AnimalControllerTest : public testing::Test {
protected:
    AnimalControllerTest() {
        engine::PhysicsModule::Install();
        testing_support::BindShippedControls();
    }

    // The ground lies at height 10, which is why animals are placed with their feet at y = 10.
    void FlatGround() {
        testing_support::Arena([](float, float) { return 10.0f; });
    }

    engine::Engine engine;
};

// Every row starts a new animal at the same place and holds one input for a second, so the
// distance in metres is also the speed in metres a second.
TEST_F(AnimalControllerTest, InputMovesTheAnimalAndNamesItsState) {
    const struct {
        std::string what;
        std::vector<KeyCode> keys;
        glm::vec2 stick;  // the on-screen one
        float padForward, padTrigger;
        StateId state;
        // Walking makes 3 m and running 9. The on-screen stick scales the walk, 0.5 giving 1.5 m,
        // and runs when pushed all the way; the gamepad stick at full still walks until the
        // trigger is pulled.
        float metres;  // travelled forward (+z) in one second
    } cases[] = {
        {"nothing", {}, {0, 0}, 0, 0, StateId::Idle, 0.0f},
        {"W", {KeyCode::W}, {0, 0}, 0, 0, StateId::Walk, 3.0f},
        {"up arrow and shift",
         {KeyCode::UpArrow, KeyCode::LeftShift},
         {0, 0},
         0,
         0,
         StateId::Run,
         9.0f},
        {"S", {KeyCode::S}, {0, 0}, 0, 0, StateId::Walk, -3.0f},
        {"A turns on the spot", {KeyCode::A}, {0, 0}, 0, 0, StateId::Walk, 0.0f},
        {"stick half forward", {}, {0, 0.5f}, 0, 0, StateId::Walk, 1.5f},
        {"stick right forward", {}, {0, 1}, 0, 0, StateId::Run, 9.0f},
        {"gamepad stick", {}, {0, 0}, 1, 0, StateId::Walk, 3.0f},
        {"gamepad stick and trigger", {}, {0, 0}, 1, 1, StateId::Run, 9.0f},
    };
    FlatGround();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal animal = MakeAnimal({100, 10, 100});
        engine.RunFrame();
        for (KeyCode key : c.keys) {
            Input::SetKey(key, true);
        }
        animal.controller.SetVirtualStick(c.stick);
        // The gamepad is connected in every row, also those for keys and the on-screen stick. Its
        // axes then rest at 0 and must not cancel the other input.
        Input::SetGamepadConnected(true);
        Input::SetGamepadAxis(engine::GamepadAxis::LeftY, c.padForward);
        Input::SetGamepadAxis(engine::GamepadAxis::RightTrigger, c.padTrigger);
        // One second of movement. The distance may be off by 5 cm plus 2 %: 0.11 m for 3 m, 0.23 m
        // for 9 m.
        engine.RunFrames(60);
        EXPECT_EQ(animal.controller.state(), c.state);
        // Forward along where it started facing; turning bends the path only when moving.
        EXPECT_NEAR(animal.body.position().z - 100.0f, c.metres,
                    0.05f + std::abs(c.metres) * 0.02f);
        EXPECT_NEAR(animal.body.position().y, 10.0f, 1e-3f);
        // Input is shared by all rows, so a key left down would move the next animal as well. The
        // on-screen stick belongs to the controller and goes with it.
        Input::ReleaseAll();
        Input::SetGamepadConnected(false);
        // The next animal is made on the same spot, so this one is destroyed and a frame is run
        // first.
        engine::Destroy(animal.body.gameObject());
        engine.RunFrame();
    }
}

// Each way of attacking is a function that takes true to press and false to release, so one loop
// drives them all. The last row is the counter-example: the same mouse button, but over a button
// of the UI.
TEST_F(AnimalControllerTest, AttacksComeFromSpaceTheGamepadAndClicksAwayFromTheUi) {
    engine::ui::UiModule::Install();
    FlatGround();
    engine::ui::Canvas& hud = testing_support::AddCanvas("winTopGamePlay");
    testing_support::AddButton("btnPause", hud.transform(), {0, 0});  // mid-screen
    const struct {
        std::string what;
        std::function<void(bool)> press;
        bool attacks;
    } cases[] = {
        {"space", [](bool down) { Input::SetKey(KeyCode::Space, down); }, true},
        {"gamepad A",
         [](bool down) {
             Input::SetGamepadConnected(true);
             Input::SetGamepadButton(engine::GamepadButton::A, down);
         },
         true},
        {"a click away from the UI",
         [](bool down) {
             Input::SetMousePosition({100, 100});
             Input::SetMouseButton(0, down);
         },
         true},
        {"a click on a button",
         [](bool down) {
             // The middle of a 1920 by 1080 screen, where the pause button was placed.
             Input::SetMousePosition({960, 540});
             Input::SetMouseButton(0, down);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal animal = MakeAnimal({100, 10, 100});
        engine.RunFrame();
        // The press lasts exactly one frame. The state can still be read afterwards, because the
        // wind-up and hit window last 0.45 s.
        c.press(true);
        engine.RunFrame();
        c.press(false);
        EXPECT_EQ(animal.controller.state() == StateId::Attack, c.attacks);
        Input::ReleaseAll();
        Input::SetGamepadConnected(false);
        engine::Destroy(animal.body.gameObject());
        engine.RunFrame();
    }
}

TEST_F(AnimalControllerTest, WalksUpAGentleSlopeOnTheGroundAndIsStoppedByAWall) {
    // Flat to z = 100, a 20° rise to z = 130, then a 60° wall.
    testing_support::Arena([](float, float z) {
        // The gentle part climbs 30 * tan 20° = 10.9 m, so the wall starts at a height of about
        // 20.9. The clamps keep each slope within its own stretch of z and the ground flat outside
        // them.
        const float rise = std::clamp(z - 100.0f, 0.0f, 30.0f) * std::tan(glm::radians(20.0f));
        return 10.0f + rise + std::clamp(z - 130.0f, 0.0f, 20.0f) * std::tan(glm::radians(60.0f));
    });
    Animal animal = MakeAnimal({100, 10, 95});
    engine.RunFrame();
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::LeftShift, true);
    engine.RunFrames(150);  // 22 m of running up the rise
    // Kept as a copy, so that the height is compared with the slope at the same moment: at z = 110
    // the ground is at 10 + 3.64 = 13.64.
    const glm::vec3 onRise = animal.body.position();
    EXPECT_GT(onRise.z, 110.0f);
    EXPECT_NEAR(onRise.y, 10.0f + (onRise.z - 100.0f) * std::tan(glm::radians(20.0f)), 0.1f)
        << "feet on the ground";
    // Four more seconds at 9 m a second would be 36 m, far past z = 130 if the wall did not hold
    // the animal.
    engine.RunFrames(240);
    EXPECT_LT(animal.body.position().z, 130.5f) << "the wall is too steep";
    // The state follows the input and not the distance made: with both keys held the animal keeps
    // running against the wall.
    EXPECT_EQ(animal.controller.state(), StateId::Run);
    Input::ReleaseAll();
}

// Frame by frame: when the attack flag and the trigger were on.
struct Timeline {
    // One entry a frame in all three lists, so equal positions mean the same moment and the lists
    // can be compared whole.
    std::vector<bool> flag, live;
    std::vector<StateId> state;
    // Entry 0 is taken after the frame that saw the key press, so entry i lies i + 1 frames after
    // it: a flag first on in entry 11 gives 12/60 = 0.2 s.
    float FirstOn() const {
        for (std::size_t i = 0; i < flag.size(); ++i) {
            if (flag[i]) {
                return static_cast<float>(i + 1) * kFrame;
            }
        }
        // Never on; a negative time cannot be mistaken for a wind-up.
        return -1.0f;
    }
    // Counts every frame with the flag on, not just the first stretch, so a second strike would
    // lengthen the result. 15 frames make 0.25 s.
    float OnFor() const {
        return static_cast<float>(std::count(flag.begin(), flag.end(), true)) * kFrame;
    }
};

TEST_F(AnimalControllerTest, AnAttackWindsUpStrikesInItsHitWindowAndCoolsDown) {
    // Wind-up and cool-down are divided by the scale: at 2, 0.2 and 0.5 s become 0.1 and 0.25. A
    // scale of 0 acts like 0.1 and gives 2 and 5 s, so the attack is slow but still ends.
    const struct {
        float attackRateScale;
        float windUp, coolDown;
    } cases[] = {{1.0f, 0.2f, 0.5f}, {2.0f, 0.1f, 0.25f}, {0.0f, 2.0f, 5.0f}};
    FlatGround();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attackRateScale);
        Animal animal = MakeAnimal({100, 10, 100});
        animal.controller.attackRateScale = c.attackRateScale;
        engine.RunFrame();

        Input::SetKey(KeyCode::Space, true);
        engine.RunFrame();
        Input::SetKey(KeyCode::Space, false);
        Timeline seen;
        // One full attack at this scale, about (0.2 + 0.25 + 0.5) * 60 = 57 frames at scale 1. The
        // cast cuts a fraction off, and the three extra frames further down make up for it.
        const int frames = static_cast<int>((c.windUp + 0.25f + c.coolDown) / kFrame);
        for (int i = 0; i < frames; ++i) {
            seen.flag.push_back(animal.aiControl.Attack);
            seen.live.push_back(animal.jaw.live());
            seen.state.push_back(animal.controller.state());
            // At scale 2 this is about 19 frames in, inside the hit window; at scales 1 and 0 the
            // hit window has just or long closed. In neither case may the press be kept for later:
            // a second strike would lengthen the time the flag is on.
            if (i == frames / 2) {
                animal.controller.PressVirtualAttack();  // during the attack: ignored
            }
            engine.RunFrame();
        }
        EXPECT_EQ(seen.state.front(), StateId::Attack);
        EXPECT_NEAR(seen.FirstOn(), c.windUp, 1.5f * kFrame);
        EXPECT_NEAR(seen.OnFor(), 0.25f, 1.5f * kFrame) << "the hit window does not scale";
        EXPECT_EQ(seen.flag, seen.live) << "the trigger is live exactly while the flag is on";
        EXPECT_EQ(seen.state.back(), StateId::Idle) << "cooling down";
        EXPECT_FALSE(animal.aiControl.Attack);

        // Ready again once the cool-down has passed.
        engine.RunFrames(3);
        animal.controller.PressVirtualAttack();
        engine.RunFrame();
        EXPECT_EQ(animal.controller.state(), StateId::Attack);
        engine::Destroy(animal.body.gameObject());
        engine.RunFrame();
    }
}

TEST_F(AnimalControllerTest, InDeathTheAnimalStopsAndTakesNoInput) {
    FlatGround();
    Animal animal = MakeAnimal({100, 10, 100});
    engine.RunFrame();
    animal.controller.PressVirtualAttack();
    // 15 frames are 0.25 s, past the 0.2 s wind-up and before the hit window ends at 0.45 s.
    engine.RunFrames(15);  // inside the hit window
    ASSERT_TRUE(animal.aiControl.Attack);

    // No frame runs before the two checks below, so SetState itself has to clear the flag and
    // switch off the trigger.
    animal.controller.SetState(StateId::Death);
    EXPECT_FALSE(animal.aiControl.Attack) << "the hit window closes at once";
    EXPECT_FALSE(animal.jaw.live());
    const glm::vec3 at = animal.body.position();
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::Space, true);
    animal.controller.SetVirtualStick({1, 1});
    // Two seconds are longer than a whole attack of 0.95 s, so an attack put off by the cool-down
    // would also have come through. The flag is checked after each frame, since a strike could
    // otherwise begin and end unseen.
    for (int i = 0; i < 120; ++i) {
        animal.controller.PressVirtualAttack();
        engine.RunFrame();
        ASSERT_FALSE(animal.aiControl.Attack);
    }
    EXPECT_EQ(animal.controller.state(), StateId::Death);
    // Compared exactly: with keys and stick held, the dead animal may not drift at all.
    EXPECT_EQ(animal.body.position(), at);
    Input::ReleaseAll();
}

TEST_F(AnimalControllerTest, AHitTakenStaggersTheAnimalBriefly) {
    FlatGround();
    Animal animal = MakeAnimal({100, 10, 100});
    // The hit goes in through this component on the same object, and the animal's controller has
    // to notice it there.
    auto& body = animal.body.gameObject().AddComponent<creature_ai::TopDownCharacterController>();
    engine.RunFrame();
    Input::SetKey(KeyCode::W, true);
    engine.RunFrame();
    body.Damage(7);
    // Read right after the hit, following one frame of walking, so any later change is movement
    // during the stagger.
    const float z = animal.body.position().z;
    engine.RunFrames(12);  // 0.2 s of the 0.3 s stagger
    EXPECT_EQ(animal.controller.state(), StateId::Hurt);
    EXPECT_EQ(animal.body.position().z, z) << "no movement while staggered";
    // Now 24 frames, 0.4 s, have passed since the hit and the stagger is over. W is still held, so
    // the animal goes on walking instead of standing idle.
    engine.RunFrames(12);
    EXPECT_EQ(animal.controller.state(), StateId::Walk);
    EXPECT_GT(animal.body.position().z, z);
    Input::ReleaseAll();
}

TEST_F(AnimalControllerTest, TheGameTuningScalesSpeedAndDamage) {
    FlatGround();
    Animal animal = MakeAnimal({100, 10, 100});
    // Both scales are set before the first frame, after which the jaw's damage is already changed:
    // 10 * 1.5 = 15 and 14 * 1.5 = 21.
    animal.controller.speedScale = 2.0f;
    animal.controller.damageScale = 1.5f;
    engine.RunFrame();
    EXPECT_EQ(animal.jaw.DamageAmountMin, 15);
    EXPECT_EQ(animal.jaw.DamageAmountMax, 21);
    Input::SetKey(KeyCode::W, true);
    engine.RunFrames(60);
    // Walking at 3 m a second, doubled, takes the animal from 100 to 106 in one second.
    EXPECT_NEAR(animal.body.position().z, 106.0f, 0.1f);
    // Another 60 frames have run since the first check. Scaling again on each frame would have
    // driven the amount far above 15.
    EXPECT_EQ(animal.jaw.DamageAmountMin, 15) << "scaled once";
    Input::ReleaseAll();
}

}  // namespace
}  // namespace animal_controller

namespace animal_controller {
namespace {

TEST_F(AnimalControllerTest, RunningSpendsStaminaAndOutOfItTheAnimalTrotsUntilRested) {
    FlatGround();
    Animal animal = MakeAnimal({100, 10, 100});
    animal.controller.stats.staminaSeconds = 2.0f;
    animal.controller.stats.staminaRecoverySeconds = 4.0f;
    animal.controller.stats.staminaToRunAgain = 0.5f;
    animal.controller.stats.trotSpeed = 4.0f;
    engine.RunFrame();
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::LeftShift, true);
    engine.RunFrames(60);
    EXPECT_NEAR(animal.controller.stamina(), 0.5f, 0.02f);
    EXPECT_FALSE(animal.controller.winded());
    engine.RunFrames(61);
    EXPECT_EQ(animal.controller.stamina(), 0.0f);
    EXPECT_TRUE(animal.controller.winded());
    // Winded, a run is a trot, and the trot itself lets the animal get its breath back.
    float from = animal.body.position().z;
    engine.RunFrames(60);
    EXPECT_NEAR(animal.body.position().z - from, 4.0f, 0.1f);
    EXPECT_NEAR(animal.controller.stamina(), 0.25f, 0.02f);
    EXPECT_TRUE(animal.controller.winded());
    // Back to half, it runs again at full speed.
    engine.RunFrames(61);
    EXPECT_FALSE(animal.controller.winded());
    from = animal.body.position().z;
    engine.RunFrames(30);
    EXPECT_NEAR(animal.body.position().z - from, 4.5f, 0.1f);
    // Walking and standing fill it up, never past full.
    Input::SetKey(KeyCode::LeftShift, false);
    engine.RunFrames(60 * 5);
    EXPECT_EQ(animal.controller.stamina(), 1.0f);
    Input::ReleaseAll();
}

}  // namespace
}  // namespace animal_controller
