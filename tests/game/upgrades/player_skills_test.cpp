// The bought skills in a mission: number keys and HUD buttons, the damage
// bonus while a skill is active, cool-downs in game time, locked skills.
#include "game/upgrades/player_skills.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/upgrade_panels.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_module.h"
#include "game/state/player_data_manager.h"
#include "tests/support/game_world.h"
#include "tests/support/panel_host.h"

namespace {

using testing_support::ButtonAt;
using testing_support::ObjectAt;
using testing_support::TextAt;

// Apex Fury has 75 here but 50 in the fixture's profile, and its multiplier is 1.5, so the bonus
// follows the profile and not this table. The last number is the active time in seconds.
const std::vector<content::SkillContent> kSkills = {
    {"Sharp Claws", "", 10, "skills/sharp_claws", 1.0f},
    {"Pounce", "", 20, "skills/pounce", 1.0f},
    {"Apex Fury", "", 75, "skills/apex_fury", 1.5f},
};

class PlayerSkillsTest : public testing::Test {
protected:
    PlayerSkillsTest() {
        // The UI module goes in before the canvas and the skill bar are created.
        world.engine().InstallModule(engine::ModuleSlot::Ui,
                                     std::make_unique<engine::ui::UiModule>());
        // Each entry holds the bonus in percent, the cool-down in seconds and whether the skill is
        // unlocked. Slot 1 is the locked one.
        profile.player.skills = {{10, 5.0f, true}, {20, 8.0f, false}, {50, 2.0f, true}};
        engine::GameObject::Create("GameManager")
            .AddComponent<game::PlayerDataManager>()
            .playerData = engine::Ref<game::PlayerData>(&profile);
        hud.AddComponent<engine::ui::Canvas>();
        skills = &content::InstallPlayerSkills(player, hud.transform(), kSkills);
        world.engine().RunFrame();
    }

    // Holds the key down for one frame and then releases it, so a later call counts as a new
    // press.
    void PressKey(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        world.engine().RunFrame();
        engine::Input::SetKey(key, false);
    }
    // Turns seconds into frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
    // frame, so 2.1 seconds gives 126 even if the float product falls just below it.
    void Wait(float seconds) { world.engine().RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Slots count from 0 while the keys count from 1, so Alpha1 drives slot 0.
    engine::ui::Button& Slot(int i) {
        return ButtonAt(hud, "SkillBar/SkillSlot" + std::to_string(i));
    }

    testing_support::GameWorld world;
    game::PlayerData profile;
    engine::GameObject& hud = engine::GameObject::Create("HUD");
    engine::GameObject& player = engine::GameObject::Create("Player");
    game::PlayerSkills* skills = nullptr;
};

TEST_F(PlayerSkillsTest, ANumberKeyGivesTheBonusForItsActiveTimeThenTheCoolDownRuns) {
    EXPECT_FLOAT_EQ(skills->DamageMultiplier(), 1.0f);
    PressKey(engine::KeyCode::Alpha1);
    EXPECT_FLOAT_EQ(skills->DamageMultiplier(), 1.1f);
    EXPECT_EQ(skills->BoostDamage(20), 22);
    EXPECT_FALSE(Slot(0).interactable());
    EXPECT_EQ(TextAt(hud, "SkillBar/SkillSlot0/txtCoolDown").text(), "5");
    EXPECT_TRUE(ObjectAt(hud, "SkillBar/SkillSlot0/imgActive").activeSelf());

    PressKey(engine::KeyCode::Alpha1);  // cooling down: no second bonus
    Wait(1.0f);
    EXPECT_FLOAT_EQ(skills->DamageMultiplier(), 1.0f);
    EXPECT_FALSE(ObjectAt(hud, "SkillBar/SkillSlot0/imgActive").activeSelf());
    EXPECT_FALSE(skills->Ready(0));

    // The cool-down runs from the moment of use, alongside the bonus: 1 + 4 seconds complete the
    // 5. Had it begun when the bonus ended, the skill would need one second more.
    Wait(4.0f);
    EXPECT_TRUE(skills->Ready(0));
    EXPECT_TRUE(Slot(0).interactable());
    EXPECT_EQ(TextAt(hud, "SkillBar/SkillSlot0/txtCoolDown").text(), "");
}

TEST_F(PlayerSkillsTest, ALockedSkillCannotBeUsedAndActiveBonusesAddUp) {
    EXPECT_TRUE(ObjectAt(hud, "SkillBar/SkillSlot1/imgLock").activeSelf());
    EXPECT_FALSE(ObjectAt(hud, "SkillBar/SkillSlot0/imgLock").activeSelf());
    EXPECT_FALSE(Slot(1).interactable());
    PressKey(engine::KeyCode::Alpha2);
    EXPECT_FALSE(skills->Use(1));
    // An index past the three skills is refused like a locked one.
    EXPECT_FALSE(skills->Use(7));
    EXPECT_FLOAT_EQ(skills->DamageMultiplier(), 1.0f);

    EXPECT_TRUE(Slot(2).Press());  // the HUD button
    EXPECT_TRUE(skills->Use(0));
    // Bonuses are added, not multiplied: 1 + 0.5 + 0.1 = 1.6, where a product would give 1.65.
    // Damage of 15 then becomes 24.
    EXPECT_FLOAT_EQ(skills->DamageMultiplier(), 1.6f);
    EXPECT_EQ(skills->BoostDamage(15), 24);
}

TEST_F(PlayerSkillsTest, APausedMissionPausesTheSkillsAndADisabledOneTakesNoUse) {
    ASSERT_TRUE(skills->Use(2));
    engine::Time::SetTimeScale(0.0f);
    // These 180 frames add no game time, so a bonus that lasts 1.5 seconds is still on afterwards.
    Wait(3.0f);
    EXPECT_FLOAT_EQ(skills->DamageMultiplier(), 1.5f);
    EXPECT_FALSE(skills->Use(0)) << "no skill is used behind the pause window";
    engine::Time::SetTimeScale(1.0f);
    Wait(2.1f);
    EXPECT_TRUE(skills->Ready(2));

    // Slot 0 is unlocked and has not been used in this test, so the refusal can only come from the
    // component being disabled.
    skills->SetEnabled(false);  // the animal fell
    EXPECT_FALSE(skills->Use(0));
}

// A skill's key is the one bound to its action, rebound in the middle of a hunt too: the slot
// shows the key, and only that key uses it.
TEST_F(PlayerSkillsTest, ASkillFollowsTheKeyItsActionIsBoundTo) {
    EXPECT_EQ(TextAt(hud, "SkillBar/SkillSlot0/txtKey").text(), "1");
    engine::Input::SetActionBinding(game::SkillAction(0), {{engine::KeyCode::Q}, std::nullopt});
    world.engine().RunFrame();
    EXPECT_EQ(TextAt(hud, "SkillBar/SkillSlot0/txtKey").text(), "Q");
    PressKey(engine::KeyCode::Alpha1);
    EXPECT_FLOAT_EQ(skills->DamageMultiplier(), 1.0f) << "1 no longer uses it";
    PressKey(engine::KeyCode::Q);
    EXPECT_FLOAT_EQ(skills->DamageMultiplier(), 1.1f);
    engine::Input::SetActionBinding(game::SkillAction(0), {});
    world.engine().RunFrame();
    EXPECT_EQ(TextAt(hud, "SkillBar/SkillSlot0/txtKey").text(), "") << "no key, no caption";
}

}  // namespace
