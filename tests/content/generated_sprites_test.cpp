// Every sprite name the catalogue and the campaign use has a generated picture,
// painted when it is first asked for.

#include "content/generated_sprites.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "content/game_content.h"
#include "content/terrain_looks.h"
#include "engine/core/engine.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/render/scenery.h"
#include "engine/terrain/terrain_data.h"
#include "engine/ui/ui_module.h"
#include "game/campaign/maps_data.h"
#include "game/state/characters_data.h"
#include "tests/support/game_world.h"
#include "tests/support/picture_keeper.h"

namespace content {
namespace {

// Collects every sprite name that the content refers to, then checks that each is registered, that
// none is painted yet, and that asking for it paints it.
TEST(GeneratedSprites, EveryNameTheContentUsesIsPaintedOnFirstUse) {
    testing_support::GameWorld world;
    // Has to come before UiModule::Current() is used below to reach the sprite registry.
    engine::ui::UiModule::Install();
    ASSERT_EQ(Install(), std::nullopt);
    engine::render::RenderModule render(engine::render::CreateNullDevice());
    const auto names = AddGeneratedSprites(render, InstalledSpriteContent());
    const std::set<std::string> registered(names.begin(), names.end());
    // A set drops repeats, so equal sizes mean that no name was returned twice.
    EXPECT_EQ(registered.size(), names.size());  // each once
    // Names may repeat here, since several missions can hunt the same animal; the checks below
    // allow for that.
    std::vector<std::string> used;
    for (const auto& character : Catalogue().characters) {
        used.push_back(character.characterShownSprite);
    }
    for (const auto& map : Campaign().maps) {
        used.push_back(map.mapImage);
        for (const auto& group : map.missionGroups) {
            for (const auto& mission : group.missions) {
                for (const auto& target : mission.animals) {
                    used.push_back(target.AnimalImage);
                }
            }
        }
    }
    for (const auto& skill : Skills()) {
        used.push_back(skill.spriteSkill);
    }
    for (const auto& kind : Spawner().kinds) {
        used.push_back(kind.icon);
    }
    for (const char* shape : {"ui/button", "ui/panel", "ui/radar_disc", "ui/radar_arrow", "ui/lock",
                              "ui/coin", "ui/star"}) {
        used.push_back(shape);
    }
    engine::ui::SpriteRegistry& sprites = engine::ui::UiModule::Current()->sprites();
    // This pass has to finish before the next one starts. In a single loop, a name listed twice
    // would already be painted on its second visit and fail the check for 0.
    for (const auto& name : used) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(registered.contains(name));
        EXPECT_EQ(render.FindTexture(name), 0) << "not painted before it is asked for";
    }
    for (const auto& name : used) {
        SCOPED_TRACE(name);
        // Looking up the sprite is what triggers the painting, so the texture can be checked only
        // after this line.
        ASSERT_NE(sprites.Find(name), nullptr);
        EXPECT_NE(render.FindTexture(name), 0);
    }
    EXPECT_EQ(sprites.Find("ui/button")->size, glm::vec2(192, 64));
    EXPECT_EQ(sprites.Find(Catalogue().characters[0].characterShownSprite)->size,
              glm::vec2(kPortraitSide));
    EXPECT_EQ(sprites.Find(Campaign().maps[0].mapImage)->size, glm::vec2(kMapPictureSide));
    // A name that nobody registered also gives 0, the same answer as a registered picture that is
    // not painted yet.
    EXPECT_EQ(render.FindTexture("portraits/nobody"), 0);
}

// A low-memory warning drops the painted portraits, icons and map pictures from the device;
// each is painted again, the same, when it is next drawn, under the same texture number, and
// a picture the game cannot paint again is kept.
TEST(GeneratedSprites, LowMemoryDropsThePaintedPicturesAndTheyArePaintedAgainWhenShown) {
    testing_support::GameWorld world;
    engine::ui::UiModule::Install();
    ASSERT_EQ(Install(), std::nullopt);
    auto keeper = std::make_unique<testing_support::PictureKeeper>();
    const testing_support::PictureKeeper& device = *keeper;
    engine::render::RenderModule render(std::move(keeper));
    AddGeneratedSprites(render, InstalledSpriteContent());
    const engine::render::Picture loaded{{2, 1}, std::vector<std::uint8_t>(8, 200)};
    const int kept = render.AddTexture("loaded/picture", loaded);
    engine::ui::SpriteRegistry& sprites = engine::ui::UiModule::Current()->sprites();
    const std::string names[] = {Catalogue().characters[0].characterShownSprite,
                                 Campaign().maps[1].mapImage, "ui/button"};
    std::map<std::string, std::pair<int, std::vector<std::uint8_t>>> painted;
    for (const auto& name : names) {
        ASSERT_NE(sprites.Find(name), nullptr) << name;
        const int texture = render.FindTexture(name);
        painted[name] = {texture, device.pictures.at(texture).rgba};
    }
    const int texturesMade = device.made;

    render.LowMemory();
    for (const auto& name : names) {
        EXPECT_FALSE(device.pictures.contains(painted[name].first)) << name << " is still held";
    }
    EXPECT_TRUE(device.pictures.contains(kept));
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(render.FindTexture(name), painted[name].first);
        ASSERT_TRUE(device.pictures.contains(painted[name].first));
        EXPECT_EQ(device.pictures.at(painted[name].first).rgba, painted[name].second);
    }
    EXPECT_EQ(device.made, texturesMade);  // the same numbers, no new textures
    EXPECT_EQ(device.pictures.at(kept).rgba, loaded.rgba);
}

// Water in a map picture: clearly bluer than red, which no ground colour is.
std::vector<bool> WaterPixels(const engine::render::Picture& picture) {
    std::vector<bool> water;
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            const glm::vec4 c = picture.At(x, y);
            // Blue has to exceed red by more than 0.15: red 0.2 with blue 0.4 is water, red 0.3
            // with blue 0.4 is not. Pixels are stored row by row, so two pictures of the same size
            // can be compared index by index.
            water.push_back(c.b - c.r > 0.15f);
        }
    }
    return water;
}

// The fraction of pixels that are set, from 0 to 1. The list must not be empty, as the division
// would then be 0 by 0.
float Share(const std::vector<bool>& pixels) {
    return static_cast<float>(std::count(pixels.begin(), pixels.end(), true)) /
           static_cast<float>(pixels.size());
}

// Paints each map from its settings alone, checks how much water shows, and then compares it pixel
// by pixel with a picture made from the full terrain.
TEST(GeneratedSprites, AMapPictureShowsTheWaterWhereTheFullTerrainHasIt) {
    testing_support::GameWorld world;
    ASSERT_EQ(Install(), std::nullopt);
    constexpr int kSide = 96;
    struct Case {
        const char* what;
        int mapId;
        bool dry;  // the map's terrain with its water taken away
        // Shares of the 96 by 96 picture, which has 9216 pixels. The lower bound of 1e-4 is just
        // under one pixel, so the waterhole has to show in at least one; the upper bound of 0.05
        // allows 460. Two zeros demand no water at all.
        float leastWater, mostWater;
    };
    const Case cases[] = {
        {"the savanna's waterhole", 0, false, 1e-4f, 0.05f},
        {"the delta's river and pools", 1, false, 0.1f, 0.5f},
        {"the savanna without water", 0, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so lowering the water for the dry case leaves the installed map's settings as
        // they were for the other cases.
        engine::TerrainSettings settings = MapTerrain(c.mapId).settings;
        if (c.dry) {
            settings.waterLevel = 0.0f;
        }
        const engine::render::Picture picture = PaintMapPicture(settings, kSide);
        ASSERT_EQ(picture.size, glm::ivec2(kSide));
        const std::vector<bool> water = WaterPixels(picture);
        EXPECT_GE(Share(water), c.leastWater);
        EXPECT_LE(Share(water), c.mostWater);
        EXPECT_EQ(picture.At(kSide / 2, kSide / 2).a, 1.0f);
        // The full terrain still has its water, so there is nothing to compare the dry picture
        // with.
        if (c.dry) {
            continue;
        }
        // The cheap pass draws the same map as the terrain a mission stands on.
        const auto full = engine::render::SurfaceFromTerrain(
            *MapTerrainData(c.mapId), glm::vec3(0.0f), &TerrainLook, settings.heightmapResolution);
        // Painted at the same side length and judged by the same colour test, so that index i
        // means the same place in both lists.
        const std::vector<bool> fullWater =
            WaterPixels(engine::render::PaintTerrainMap(full, kSide, engine::render::kWaterColour));
        std::size_t same = 0;
        for (std::size_t i = 0; i < water.size(); ++i) {
            same += water[i] == fullWater[i] ? 1 : 0;
        }
        // More than 95% of the pixels have to agree, which lets at most 460 of the 9216 differ,
        // such as those along a shoreline.
        EXPECT_GT(static_cast<float>(same) / static_cast<float>(water.size()), 0.95f);
    }
}

}  // namespace
}  // namespace content
