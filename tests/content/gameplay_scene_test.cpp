// The gameplay scene as the game ships it: what it is made of, on the active map's ground,
// and the content it refuses.

#include "content/gameplay_scene.h"

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "content/spawn_layout.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/terrain/terrain.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/game_play_ui_handler.h"
#include "game/gameplay/popup_handler.h"
#include "tests/support/game_world.h"
#include "tests/support/sample_campaign.h"

namespace {

using game::PopupHandler;

TEST(GameplayScene, IsBuiltFromTheActiveMapWithEveryPartInPlace) {
    testing_support::GameWorld world;
    ASSERT_EQ(content::Install(), std::nullopt);
    engine::SceneManager::LoadScene("MainMenu");
    world.engine().RunFrames(2);
    ASSERT_EQ(engine::SceneManager::GetBuildIndexByName(content::kGameplayScene), 2);
    engine::SceneManager::LoadScene(2);
    world.engine().RunFrames(2);

    const game::GamePlay& gamePlay = game::GamePlay::Instance();
    const auto terrain = engine::Terrain::activeTerrain();
    ASSERT_TRUE(terrain);
    EXPECT_EQ(terrain->terrainData, content::MapTerrainData(0));
    const glm::vec3 start = gamePlay.player->transform().position();
    EXPECT_NEAR(start.y, terrain->SampleHeight(start), 0.01f);

    // Where the map's layout puts them (spawn_layout_test.cpp holds every map's layout to dry,
    // gentle ground the animal walks between).
    const content::SpawnLayout layout = content::PlanSpawnLayout(*terrain, {});
    EXPECT_EQ(gamePlay.playerPos->position(), layout.start);
    ASSERT_EQ(gamePlay.Location.size(), layout.points.size());
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
        EXPECT_EQ(gamePlay.Location[i]->position(), layout.points[i]) << i;
    }
    ASSERT_GE(gamePlay.Location.size(), 6u);
    for (std::size_t i = 0; i < gamePlay.Location.size(); ++i) {
        const glm::vec3 point = gamePlay.Location[i]->position();
        EXPECT_TRUE(terrain->Contains(point));
        EXPECT_GT(glm::distance(point, start), 30.0f);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(glm::distance(point, gamePlay.Location[j]->position()), 30.0f);
        }
    }
    EXPECT_EQ(gamePlay.AiImagePosition.size(), 6u);
    EXPECT_EQ(gamePlay.DailogText->transform().parent().get(), &gamePlay.DailogCanvas->transform());
    EXPECT_NE(gamePlay.DailogCanvas->transform().Find("btnCloseBriefing"), nullptr);
    EXPECT_NE(gamePlay.MObileCanvas->transform().Find("stick"), nullptr);
    EXPECT_NE(gamePlay.MObileCanvas->transform().Find("btnAttack"), nullptr);
    EXPECT_EQ(gamePlay.Vron->name(), "Vron");
    EXPECT_EQ(gamePlay.BGSound->gameObject().name(), "BGSound");
    EXPECT_EQ(gamePlay.AttackSound->gameObject().name(), "AttackSound");
    EXPECT_TRUE(engine::GameObject::Find("winTopGamePlay(Clone)"));
    EXPECT_FALSE(game::GamePlayUIHandler::Instance().miniMap->activeSelf());

    struct Window {
        const engine::Ref<engine::GameObject>& root;
        PopupHandler::WindowType type;
        std::vector<const char*> buttons;
    };
    const engine::Ref<engine::GameObject> pause = game::GamePlayUIHandler::Instance().winPause;
    const Window windows[] = {
        {pause, PopupHandler::WindowType::Pause, {"btnResume", "btnRetart", "btnHome"}},
        {gamePlay.winLevelUp,
         PopupHandler::WindowType::LevelUp,
         {"btnNext", "btnRetart", "btnHome", "btnDouble"}},
        {gamePlay.winLevelFailed,
         PopupHandler::WindowType::LevelFail,
         {"btnRetart", "btnHome", "btnSkip"}},
    };
    for (const Window& w : windows) {
        const auto popup = w.root->GetComponent<PopupHandler>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->windowType, w.type);
        for (const char* button : w.buttons) {
            EXPECT_NE(w.root->transform().Find(button), nullptr) << button;
        }
    }
}

// Tests the limit from both sides: six targets pass and a seventh is refused.
TEST(GameplayScene, ContentWithMoreTargetsThanIconSlotsIsRefused) {
    game::MapsData campaign;
    testing_support::FillCampaign(campaign, 1, 2, 3);
    // Map 0, group 1 and mission 2 have different indexes, so a message that mixed them up would
    // not match the expected text.
    auto& animals = campaign.maps[0].missionGroups[1].missions[2].animals;
    animals.resize(6, animals.front());
    EXPECT_EQ(content::CheckGameplayContent(campaign), std::nullopt);
    animals.push_back(animals.front());
    EXPECT_EQ(content::CheckGameplayContent(campaign),
              "content/campaign.json: maps[0].missionGroups[1].missions[2].animals: 7 targets, "
              "but the gameplay HUD has 6 icon slots");
}

}  // namespace
