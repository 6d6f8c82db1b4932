// The mission's world in play: the clock turning the hour for the renderer and the weather's
// sounds, the dust and spray animals throw up, and the first start's quality probe.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/quality_settings.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/terrain_data.h"
#include "game/frontend/quality_probe.h"
#include "game/state/global_value.h"
#include "game/world/ground_trail.h"
#include "game/world/world_clock.h"
#include "tests/support/game_world.h"

namespace {

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        auto module =
            std::make_unique<engine::render::RenderModule>(engine::render::CreateNullDevice());
        render = module.get();
        world.engine().InstallModule(engine::ModuleSlot::Render, std::move(module));
    }

    // A flat ground 2 m above its base at y 0, with water 3 m above the base: dry land unless
    // a pit is dug.
    engine::Terrain& Ground(bool flooded) {
        auto data = std::make_shared<engine::TerrainData>();
        data->SetHeightmapResolution(9);
        data->SetSize({80.0f, 10.0f, 80.0f});
        data->SetHeights(std::vector<float>(81, 0.2f));
        data->SetWaterLevel(flooded ? std::optional<float>(3.0f) : std::nullopt);
        engine::GameObject& ground = engine::GameObject::Create("Terrain");
        engine::Terrain& terrain = ground.AddComponent<engine::Terrain>();
        terrain.terrainData = data;
        return terrain;
    }

    // Runs `frames` frames with the animal moving `metresPerSecond` along x.
    void Run(engine::GameObject& animal, float metresPerSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            glm::vec3 at = animal.transform().position();
            at.x += metresPerSecond / 60.0f;
            animal.transform().SetPosition(at);
            world.engine().RunFrame();
        }
    }

    testing_support::GameWorld world;
    engine::render::RenderModule* render = nullptr;
};

TEST_F(WorldTest, TheClockTurnsTheHourForTheSkyAndKeepsTheWeathersSounds) {
    engine::GameObject& sky = engine::GameObject::Create("WorldClock");
    game::WorldClock& clock = sky.AddComponent<game::WorldClock>();
    auto& rain = engine::GameObject::Create("RainSound").AddComponent<engine::audio::AudioSource>();
    clock.rainSound = engine::Ref<engine::audio::AudioSource>(rain);
    game::GlobalValue::SetBgVolume(0.5f);
    game::WeatherLook wet;
    wet.rain = 1.0f;
    wet.rainVolume = 0.8f;
    clock.Begin(23.9f, 6.0f, "rain", wet);  // six hours a minute: a tenth of an hour in a second
    EXPECT_EQ(game::WorldClock::Current(), &clock);
    EXPECT_FLOAT_EQ(render->atmosphere().hour, 23.9f);
    EXPECT_EQ(render->atmosphere().rain, 1.0f);
    EXPECT_FLOAT_EQ(rain.volume(), 0.4f);
    EXPECT_FALSE(clock.dry());
    world.engine().RunFrames(120);
    EXPECT_NEAR(clock.hour, 0.1f, 0.01f) << "past midnight, the hour starts again";
    EXPECT_NEAR(render->atmosphere().hour, clock.hour, 1e-4f);
    EXPECT_LT(clock.sunElevation(), -60.0f);
    game::GlobalValue::SetBgVolume(0.0f);
    world.engine().RunFrame();
    EXPECT_EQ(rain.volume(), 0.0f) << "the music volume rules the weather's sounds too";
}

TEST_F(WorldTest, RunnersRaiseDustOnDryGroundAndWadersThrowSpray) {
    Ground(false);
    engine::GameObject& animal = engine::GameObject::Create("Zebra");
    animal.transform().SetPosition({10.0f, 2.0f, 40.0f});
    animal.AddComponent<game::GroundTrail>();
    Run(animal, 2.0f, 30);  // walking
    EXPECT_EQ(render->particles().alive(), 0u);
    Run(animal, 8.0f, 30);  // running
    const std::size_t dust = render->particles().alive();
    EXPECT_GT(dust, 4u);
    for (const auto& speck : render->particles().Instances()) {
        EXPECT_LT(speck.positionSize.x, animal.transform().position().x) << "behind the runner";
    }

    // In the rain the ground is wet: no dust.
    render->particles().Clear();
    game::WeatherLook wet;
    wet.rain = 1.0f;
    engine::GameObject::Create("WorldClock")
        .AddComponent<game::WorldClock>()
        .Begin(12.0f, 0.0f, "rain", wet);
    Run(animal, 8.0f, 30);
    EXPECT_EQ(render->particles().alive() - render->particles().rainDrops(), 0u);
}

TEST_F(WorldTest, WadersThrowSprayAtTheWatersSurface) {
    Ground(true);
    engine::GameObject& animal = engine::GameObject::Create("Hippo");
    animal.transform().SetPosition({10.0f, 2.0f, 40.0f});
    animal.AddComponent<game::GroundTrail>();
    Run(animal, 0.3f, 30);  // standing in the water
    EXPECT_EQ(render->particles().alive(), 0u);
    Run(animal, 1.5f, 2);
    ASSERT_GT(render->particles().alive(), 0u);
    for (const auto& speck : render->particles().Instances()) {
        EXPECT_GT(speck.positionSize.y, 2.9f) << "from the surface, not the bed";
    }
}

TEST_F(WorldTest, TheFirstStartStoresTheHighestLevelItsFramesHold) {
    ASSERT_FALSE(game::GlobalValue::HasSelectQuality());
    // Headless frames take a fixed 1/60 s: every level holds.
    game::QualityProbe& probe =
        engine::GameObject::Create("Probe").AddComponent<game::QualityProbe>();
    int frames = 0;
    while (!probe.done() && frames < 1000) {
        world.engine().RunFrame();
        ++frames;
    }
    ASSERT_TRUE(probe.done());
    EXPECT_EQ(frames, 3 * (probe.settleFrames + probe.measuredFrames));
    EXPECT_TRUE(game::GlobalValue::HasSelectQuality());
    EXPECT_EQ(game::GlobalValue::SelectQuality(), engine::QualitySettings::kLevelCount - 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::kLevelCount - 1);
}

}  // namespace
