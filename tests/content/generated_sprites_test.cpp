// Every sprite name the catalogue and the campaign use has a generated picture.

#include "content/generated_sprites.h"

#include <gtest/gtest.h>

#include <set>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "game/campaign/maps_data.h"
#include "game/state/characters_data.h"
#include "tests/support/game_world.h"

namespace content {
namespace {

TEST(GeneratedSprites, EveryPortraitAndTargetIconIsPainted) {
    testing_support::GameWorld world;
    engine::ui::UiModule::Install();
    ASSERT_EQ(Install(), std::nullopt);
    engine::render::RenderModule render(engine::render::CreateNullDevice());
    const auto names = AddGeneratedSprites(render, Catalogue(), Campaign());
    const std::set<std::string> painted(names.begin(), names.end());
    EXPECT_EQ(painted.size(), names.size());  // each once
    for (const auto& character : Catalogue().characters) {
        EXPECT_TRUE(painted.contains(character.characterShownSprite)) << character.name;
        EXPECT_NE(render.FindTexture(character.characterShownSprite), 0);
    }
    for (const auto& map : Campaign().maps) {
        for (const auto& group : map.missionGroups) {
            for (const auto& mission : group.missions) {
                for (const auto& target : mission.animals) {
                    EXPECT_TRUE(painted.contains(target.AnimalImage)) << target.AnimalImage;
                }
            }
        }
    }
    EXPECT_NE(render.FindTexture("ui/button"), 0);
    EXPECT_NE(render.FindTexture("ui/radar_disc"), 0);
    EXPECT_NE(render.FindTexture("ui/radar_arrow"), 0);
    ASSERT_NE(engine::ui::UiModule::Current(), nullptr);
    const engine::ui::Sprite* button = engine::ui::UiModule::Current()->sprites().Find("ui/button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size, glm::vec2(192, 64));
    EXPECT_EQ(render.FindTexture("portraits/nobody"), 0);
}

}  // namespace
}  // namespace content
