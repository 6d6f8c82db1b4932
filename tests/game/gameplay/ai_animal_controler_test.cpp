// AiAnimalControler: what a creature's death counts and marks, in story missions and in
// survival.

#include "game/gameplay/ai_animal_controler.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/gameplay/game_play_ui_handler.h"
#include "game/state/global_value.h"
#include "tests/support/sample_gameplay.h"

namespace {

using game::PopupHandler;
using testing_support::MissionWorld;

// A story kill raises the kill totals whatever the animal, but only one of a listed kind marks a
// target and hides its icon; once no target is left, the success window follows after three
// seconds of game time. Survival instead adds gold and experience for each kill and marks nothing.
// The tests close the briefing first, because that is when the creatures appear, and then read the
// outcome from GamePlay, the profile and GlobalValue.
TEST(AiAnimalControler, AKillOfAnotherKindCountsButMarksNothing) {
    MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    const int hunted = w.assets.profile.player.maxHuntAnimal;
    w.Kill(w.SpawnExtra(game::Animaltype::Gazele));
    EXPECT_EQ(w.gamePlay().DisplayTotalKills, 1);
    EXPECT_EQ(w.assets.profile.player.maxHuntAnimal, hunted + 1);
    EXPECT_EQ(game::GlobalValue::TotalKills(), 1);
    EXPECT_EQ(w.gamePlay().NoOFAnimals, 0);
    EXPECT_FALSE(w.gamePlay().ActiveMission()->animals[0].iskilled);
    EXPECT_TRUE(w.gamePlay().AiSpawnImage[0]->gameObject().activeSelf());
    // Half a second longer than the win delay, so a win wrongly started by this kill would have
    // shown its window.
    w.Wait(3.5f);
    EXPECT_EQ(w.OpenWindows(), 0);
}

TEST(AiAnimalControler, ADeathMarksOnlyTheFirstUnkilledEntryOfItsKind) {
    MissionWorld w;
    // Two entries of one kind, so that matching by kind alone could mark both at a single death.
    w.assets.campaign.maps[0].missionGroups[0].missions[0].animals.assign(
        2, {game::Animaltype::Zebra, false, "models/zebra", "icons/zebra"});
    w.Play(0, 0, 0);
    w.CloseBriefing();
    const auto zebras = w.Creatures();
    ASSERT_EQ(zebras.size(), 2u);
    const auto& entries = w.gamePlay().ActiveMission()->animals;
    w.Kill(*zebras[0]);
    EXPECT_TRUE(entries[0].iskilled);
    EXPECT_FALSE(entries[1].iskilled);
    EXPECT_FALSE(w.gamePlay().AiSpawnImage[0]->gameObject().activeSelf());
    EXPECT_TRUE(w.gamePlay().AiSpawnImage[1]->gameObject().activeSelf());
    w.Wait(3.5f);
    EXPECT_EQ(w.OpenWindows(), 0);  // a target still lives
    w.Kill(*zebras[1]);
    EXPECT_TRUE(entries[1].iskilled);
    w.Wait(3.1f);
    EXPECT_NE(w.Window(PopupHandler::WindowType::LevelUp), nullptr);
}

TEST(AiAnimalControler, ThePauseWindowStretchesTheWinDelay) {
    MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    w.Kill(*w.Creatures().front());
    w.Wait(1.0f);
    game::GamePlayUIHandler::Instance().OnPauseClick();
    w.Frames(2);
    ASSERT_NE(w.Window(PopupHandler::WindowType::Pause), nullptr);
    // 600 frames of 1/60 s at a time scale of 0.001: well under a second of game time.
    w.Frames(600);
    EXPECT_EQ(w.Window(PopupHandler::WindowType::LevelUp), nullptr);
    w.Press(*w.Window(PopupHandler::WindowType::Pause)->btnResume);
    // One second of the delay had passed before the pause and about 0.01 s during it, so 2.1 s
    // more reach about 3.11 s, just past the three needed.
    w.Wait(2.1f);
    EXPECT_NE(w.Window(PopupHandler::WindowType::LevelUp), nullptr);
}

TEST(AiAnimalControler, SurvivalKillsEarnAndTheirBodiesGoAfterFiveSeconds) {
    MissionWorld w;
    w.assets.campaign.maps[0].missionGroups[1].modeType = game::Mode::Survival;
    // A diamond reward that must not be paid: the earnings below start at zero and stay without
    // diamonds.
    w.assets.campaign.maps[0].missionGroups[1].missions[0].rewardDiamond = 9;
    w.Play(0, 1, 0);
    EXPECT_EQ(w.gamePlay().Gold, 0);
    EXPECT_EQ(w.gamePlay().Daimond, 0);
    EXPECT_EQ(w.gamePlay().RewardXp, 0);
    w.CloseBriefing();
    const auto target = w.Creatures().front();
    w.Kill(*target);
    for (int i = 0; i < 6; ++i) {
        w.Kill(w.SpawnExtra(game::Animaltype::Gazele));
    }
    // Seven kills, the listed animal and six gazelles, at 50 gold and 40 experience each: 7 × 50 =
    // 350 and 7 × 40 = 280.
    EXPECT_EQ(w.gamePlay().Gold, 350);
    EXPECT_EQ(w.gamePlay().RewardXp, 280);
    EXPECT_EQ(w.gamePlay().Daimond, 0);
    EXPECT_EQ(w.gamePlay().DisplayTotalKills, 7);
    EXPECT_TRUE(w.gamePlay().AiSpawnImage[0]->gameObject().activeSelf());
    EXPECT_FALSE(w.gamePlay().ActiveMission()->animals[0].iskilled);
    w.Wait(4.9f);
    EXPECT_TRUE(target);
    w.Wait(0.2f);
    EXPECT_FALSE(target);
    EXPECT_EQ(w.OpenWindows(), 0);
}

}  // namespace
