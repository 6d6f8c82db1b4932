// GamePlay: the mission's start (earnings, briefing, spawning), the payment with the
// level-up rule, success and failure, and the campaign's step after a win.

#include "game/gameplay/game_play.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/campaign/event_handler_maps.h"
#include "game/state/global_value.h"
#include "packages/animal_controller/animal_controller.h"
#include "tests/support/sample_gameplay.h"

namespace {

using game::PopupHandler;
using testing_support::MissionWorld;

// Takes GamePlay through whole missions and also calls its payment and progress methods directly.
// A story mission takes its reward as pending earnings at the start, spawns its targets when the
// briefing closes, and after the last target dies pays the earnings, advances the campaign and
// opens the success window. Rewards and target lists are therefore edited before Play(). Profile()
// returns the live player record, the same one LevelSystem() changes, so a test can both prepare
// it and read the outcome there.
game::Player& Profile(MissionWorld& w) {
    return w.assets.profile.player;
}

TEST(GamePlay, TheHuntBeginsOnlyWhenTheBriefingCloses) {
    MissionWorld w;
    // The flags start as true, as if left from an earlier hunt, so the check at the end shows that
    // the start clears them.
    w.assets.campaign.maps[0].missionGroups[0].missions[1].animals.assign(
        3, {game::Animaltype::Zebra, true, "models/zebra", "icons/zebra"});
    w.Play(0, 0, 1);
    game::GamePlay& gamePlay = w.gamePlay();
    ASSERT_TRUE(gamePlay.player);
    EXPECT_EQ(gamePlay.player->transform().position(), gamePlay.playerPos->position());
    EXPECT_TRUE(gamePlay.DailogCanvas->activeSelf());
    EXPECT_EQ(gamePlay.DailogText->text(),
              w.assets.campaign.maps[0].missionGroups[0].missions[1].Description);
    EXPECT_TRUE(w.Creatures().empty());
    EXPECT_FALSE(gamePlay.MObileCanvas->activeSelf());
    EXPECT_FALSE(gamePlay.TargetAiCanvas->activeSelf());
    EXPECT_FALSE(gamePlay.Vron->activeSelf());
    EXPECT_EQ(gamePlay.Gold, 200);  // the mission's rewardCoins

    // Three targets and a single spawn point: all three stand at it, flags cleared.
    gamePlay.Location.resize(1);
    w.CloseBriefing();
    EXPECT_FALSE(gamePlay.DailogCanvas->activeSelf());
    EXPECT_TRUE(gamePlay.MObileCanvas->activeSelf());
    EXPECT_TRUE(gamePlay.TargetAiCanvas->activeSelf());
    EXPECT_TRUE(gamePlay.Vron->activeSelf());
    const auto creatures = w.Creatures();
    ASSERT_EQ(creatures.size(), 3u);
    for (const auto& creature : creatures) {
        EXPECT_EQ(creature->transform().parent().get(), gamePlay.Location[0].get());
    }
    ASSERT_EQ(gamePlay.AiSpawnImage.size(), 3u);
    for (const game::Animals& entry : gamePlay.ActiveMission()->animals) {
        EXPECT_FALSE(entry.iskilled);
    }
}

TEST(GamePlay, AMissionWithoutTargetsSpawnsNothingAndCannotBeWon) {
    MissionWorld w;
    // An empty list has no unkilled entry, so a bare test for none left would pass at once. The
    // extra kill gives that test its chance, and five seconds outlast the win delay.
    w.assets.campaign.maps[0].missionGroups[0].missions[0].animals.clear();
    w.Play(0, 0, 0);
    w.CloseBriefing();
    EXPECT_TRUE(w.Creatures().empty());
    EXPECT_TRUE(w.gamePlay().AiSpawnImage.empty());
    w.Kill(w.SpawnExtra(game::Animaltype::Zebra));
    w.Wait(5.0f);
    EXPECT_EQ(w.OpenWindows(), 0);
}

TEST(GamePlay, LevelSystemGainsOneLevelAtMostAndDropsTheSurplus) {
    struct Case {
        int currentXP, requiredXP, level, reward;
        int wantLevel, wantXP, wantRequired;
    };
    // The reward is added to currentXP and compared with requiredXP. 300 + 100 reaches 400, so
    // equality is enough; 390 + 500 = 890 also gives one level, and the remaining 490 are dropped;
    // 100 + 100 = 200 stays below. Each level gained here raises the requirement by 260: 400 to
    // 660, then 660 to 920.
    const Case cases[] = {
        {300, 400, 1, 100, 2, 0, 660},  // exactly the threshold
        {390, 400, 1, 500, 2, 0, 660},  // far past it: one level, the rest lost
        {100, 400, 1, 100, 1, 200, 400},
        {0, 660, 2, 660, 3, 0, 920},
    };
    MissionWorld w;
    w.Play(0, 0, 0);
    game::GamePlay& gamePlay = w.gamePlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentXP);
        Profile(w).currentXP = c.currentXP;
        Profile(w).requiredXP = c.requiredXP;
        Profile(w).playerLevel = c.level;
        // The pending earnings are set by hand, replacing what Play() took from the mission, so
        // that the payment below comes from these numbers alone.
        gamePlay.RewardXp = c.reward;
        gamePlay.Gold = 10;
        gamePlay.Daimond = 2;
        const int coins = gamePlay.coinManager->Coin();
        const int diamonds = gamePlay.diamondManager->Diamond();
        gamePlay.LevelSystem();
        EXPECT_EQ(Profile(w).playerLevel, c.wantLevel);
        EXPECT_EQ(Profile(w).currentXP, c.wantXP);
        EXPECT_EQ(Profile(w).requiredXP, c.wantRequired);
        EXPECT_EQ(gamePlay.coinManager->Coin(), coins + 10);
        EXPECT_EQ(gamePlay.diamondManager->Diamond(), diamonds + 2);
        EXPECT_EQ(game::GlobalValue::TotalCoins(), coins + 10);
    }
}

TEST(GamePlay, APaymentStopsAtTheLargestBalanceInsteadOfWrapping) {
    MissionWorld w;
    w.Play(0, 0, 0);
    game::GamePlay& gamePlay = w.gamePlay();
    constexpr int kMost = std::numeric_limits<int>::max();
    gamePlay.coinManager->SetCoin(kMost - 5);
    gamePlay.diamondManager->SetDiamond(kMost);
    Profile(w).requiredXP = kMost;
    Profile(w).currentXP = kMost - 1;
    gamePlay.Gold = 100;
    gamePlay.Daimond = 2;
    gamePlay.RewardXp = 50;
    gamePlay.LevelSystem();
    EXPECT_EQ(gamePlay.coinManager->Coin(), kMost);
    EXPECT_EQ(gamePlay.diamondManager->Diamond(), kMost);
    EXPECT_EQ(Profile(w).playerLevel, 2) << "the experience reached the requirement";
}

TEST(GamePlay, DoubleRewardsPaysTheWinAgainAndMayLevelAgain) {
    MissionWorld w;
    // Exactly the 400 that level 1 requires, so the win itself gains the level and resets the
    // experience to 0.
    w.assets.campaign.maps[0].missionGroups[0].missions[0].rewardXP = 400;
    w.assets.campaign.maps[0].missionGroups[0].missions[0].rewardDiamond = 3;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    const int coins = w.gamePlay().coinManager->Coin();
    w.Kill(*w.Creatures().front());
    w.Wait(3.1f);
    ASSERT_NE(w.Window(PopupHandler::WindowType::LevelUp), nullptr);
    EXPECT_EQ(w.gamePlay().coinManager->Coin(), coins + 100);
    EXPECT_EQ(Profile(w).playerLevel, 2);  // 400 of 400
    w.gamePlay().Doublerewards();
    // The second payment repeats the whole reward: 100 coins, 3 diamonds on top of the first 3,
    // and 400 experience, which now counts against the raised requirement of 660.
    EXPECT_EQ(w.gamePlay().coinManager->Coin(), coins + 200);
    EXPECT_EQ(w.gamePlay().diamondManager->Diamond(), 50 + 6);
    EXPECT_EQ(Profile(w).playerLevel, 2);  // 400 of 660: no second level
    EXPECT_EQ(Profile(w).currentXP, 400);
}

TEST(GamePlay, AWinIsAnnouncedThreeSecondsAfterTheLastTargetAndStoresTheProgress) {
    MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    const auto target = w.Creatures().front();
    w.Kill(*target);
    EXPECT_FALSE(w.gamePlay().AiSpawnImage[0]->gameObject().activeSelf());  // at once
    // Waits of 2.9 s and 0.2 s bracket the delay: nothing may show before three seconds, and the
    // window must be there at 3.1.
    w.Wait(2.9f);
    EXPECT_EQ(w.OpenWindows(), 0);
    w.Wait(0.2f);
    const PopupHandler* window = w.Window(PopupHandler::WindowType::LevelUp);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtGold->text(), "100");
    EXPECT_EQ(window->txtKills->text(), "1");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the world runs on behind it
    // By the time the window shows, the win is already in the campaign data and the saved record,
    // and the navigator has moved on to mission 1.
    EXPECT_TRUE(w.assets.campaign.maps[0].missionGroups[0].missions[0].Completed);
    EXPECT_NE(game::GlobalValue::SaveMapData().find("\"Completed\":\"true\""), std::string::npos);
    EXPECT_EQ(game::EventHandlerMaps::Instance().ActiveMission()->Id, 1);

    // Restart plays the mission the navigator moved on to.
    w.Press(*window->btnRetart);
    w.Frames(1);
    EXPECT_EQ(w.gamePlay().ActiveMission(),
              &w.assets.campaign.maps[0].missionGroups[0].missions[1]);
    EXPECT_EQ(w.gamePlay().Gold, 200);
    EXPECT_EQ(w.gamePlay().DisplayTotalKills, 0);
}

TEST(GamePlay, KillsBehindTheSuccessWindowNeverWinTheNextMission) {
    MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    w.Kill(*w.Creatures().front());
    w.Wait(3.1f);
    const int coins = w.gamePlay().coinManager->Coin();
    // The success window does not stop the world, and mission 1 is already active. A second win
    // from this kill would open another window, pay again and move the active mission on.
    w.Kill(w.SpawnExtra(game::Animaltype::Zebra));
    w.Wait(3.1f);
    EXPECT_EQ(w.OpenWindows(), 1);
    EXPECT_EQ(w.gamePlay().coinManager->Coin(), coins);
    EXPECT_EQ(game::EventHandlerMaps::Instance().ActiveMission()->Id, 1);
}

TEST(GamePlay, UnlockNextLevelMovesWithinTheGroup) {
    struct Case {
        const char* what;
        int played;
        bool playedSelected;
        int wantActive;
    };
    const Case cases[] = {
        {"a fresh group's first mission", 0, true, 1},
        {"the last mission reached through wins", 2, true, 0},
        {"the last mission without its selection", 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionWorld w;
        w.Play(0, 0, c.played);
        auto& missions = w.assets.campaign.maps[0].missionGroups[0].missions;
        for (game::Missions& mission : missions) {
            // Clears whatever selection Play() left, so that only the case decides whether the
            // played mission is selected.
            mission.selected = false;
        }
        missions[static_cast<std::size_t>(c.played)].selected = c.playedSelected;
        w.gamePlay().UnlockNextLevel();
        EXPECT_TRUE(missions[static_cast<std::size_t>(c.played)].Completed);
        EXPECT_EQ(game::EventHandlerMaps::Instance().ActiveMission()->Id, c.wantActive);
        EXPECT_TRUE(missions[static_cast<std::size_t>(c.wantActive)].unlock);
        EXPECT_TRUE(missions[static_cast<std::size_t>(c.wantActive)].selected);
        // Moving on from mission 0 takes its selection away. Wrapping from 2 back to 0 leaves the
        // last mission's flag as it was, so missions 0 and 2 can both be selected afterwards.
        EXPECT_EQ(missions[static_cast<std::size_t>(c.played)].selected,
                  c.played == 2 && c.playedSelected);
        EXPECT_EQ(w.gamePlay().TotalMission, 3);
        EXPECT_EQ(w.gamePlay().TotalMissionGroup, 2);
        EXPECT_EQ(w.gamePlay().TotalMap, 2);
    }
}

TEST(GamePlay, WinningEveryMissionOpensTheNextGroupThenTheNextMap) {
    MissionWorld w;
    game::MapsData& campaign = w.assets.campaign;
    campaign.maps[0].missionGroups[1].modeType = game::Mode::Survival;
    w.Play(0, 0, 0);
    for (int k = 0; k < 3; ++k) {
        // Wins without a hunt: each call completes the active mission and moves on, so the three
        // calls cover missions 0, 1 and 2, and the last one finishes the group.
        w.gamePlay().UnlockNextLevel();
    }
    game::MissionGroups& first = campaign.maps[0].missionGroups[0];
    game::MissionGroups& survival = campaign.maps[0].missionGroups[1];
    EXPECT_TRUE(first.Completed);
    EXPECT_TRUE(survival.unlock);
    EXPECT_TRUE(survival.missions[0].unlock);
    // Survival groups are never won: the first map's story is done.
    EXPECT_TRUE(campaign.maps[0].Completed);
    EXPECT_TRUE(campaign.maps[1].unlock);
    EXPECT_TRUE(campaign.maps[1].missionGroups[0].unlock);
    EXPECT_TRUE(campaign.maps[1].missionGroups[0].missions[0].unlock);
    EXPECT_FALSE(campaign.maps[1].missionGroups[1].unlock);
    // The selection stays in the won group, and the record holds the new flags.
    EXPECT_EQ(game::EventHandlerMaps::Instance().ActiveMissionGroup(), &first);
    EXPECT_EQ(game::EventHandlerMaps::Instance().ActiveMission()->Id, 0);
    const std::string record = game::GlobalValue::SaveMapData();
    // The record writes its flags as quoted text. The MissionGroups key after them ties the match
    // to a map: first the finished, selected one, then the one just opened, which is neither
    // selected nor completed.
    EXPECT_NE(
        record.find(R"({"unlock":"true", "selected":"true", "Completed":"true", "MissionGroups")"),
        std::string::npos);
    EXPECT_NE(record.find(
                  R"({"unlock":"true", "selected":"false", "Completed":"false", "MissionGroups")"),
              std::string::npos);
}

TEST(GamePlay, AnUnknownCurrentPlayerPlaysTheFirstAnimal) {
    MissionWorld w;
    // In place before Play(), because the unknown animal is reported while the mission starts.
    engine::LogCapture log;
    game::GlobalValue::SetCurrentPlayer(7);
    w.Play(0, 0, 0);
    ASSERT_TRUE(w.gamePlay().player);
    EXPECT_EQ(w.gamePlay().player->name(), "Lion(Clone)");
    bool logged = false;
    for (const engine::LogLine& line : log.Lines()) {
        logged = logged || (line.level == engine::LogLevel::Error &&
                            line.text.find("CurrentPlayer 7") != std::string::npos);
    }
    EXPECT_TRUE(logged);
}

// The points the upgrades added above the starting profile tune the player's animal; the
// starting profile plays it as the catalogue configures it.
TEST(GamePlay, TheProfilesPointsAboveTheStartingProfileTuneThePlayersAnimal) {
    const struct {
        const char* what;
        int damage;
        float movement, attack;
        float damageScale, speedScale, attackRateScale;
    } cases[] = {
        {"the starting profile", 0, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {"one attack step", 2, 0.0f, 0.0f, 1.1f, 1.0f, 1.0f},
        {"two speed steps", 0, 0.5f, 0.45f, 1.0f, 1.2f, 1.18f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MissionWorld w;
        w.Play(0, 0, 0);  // the first run's reset: the starting profile
        const game::Player& start = w.assets.profile.startingPlayer;
        Profile(w).maxDamage = start.maxDamage + c.damage;
        Profile(w).maxMovementSpeed = start.maxMovementSpeed + c.movement;
        Profile(w).maxAttackSpeed = start.maxAttackSpeed + c.attack;
        w.Play(0, 0, 0);
        ASSERT_TRUE(w.gamePlay().player);
        const auto controller =
            w.gamePlay().player->GetComponentInChildren<animal_controller::AnimalController>(true);
        ASSERT_TRUE(controller);
        EXPECT_NEAR(controller->damageScale, c.damageScale, 1e-5f);
        EXPECT_NEAR(controller->speedScale, c.speedScale, 1e-5f);
        EXPECT_NEAR(controller->attackRateScale, c.attackRateScale, 1e-5f);
    }
}

}  // namespace
