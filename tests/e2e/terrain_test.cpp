// The ground under each map as a tool sees it through the "terrain" op.
#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "content/embedded_content.h"
#include "game/campaign/maps_data.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

// The shipped map's terrain made here, independently of the game.
engine::TerrainData Expected(int map) {
    // The campaign is loaded first because LoadTerrains takes it as an argument. A loader returns
    // nullopt on success, so an error text would show up in the failure message.
    game::MapsData campaign;
    content::TerrainCatalogue terrains;
    EXPECT_EQ(content::LoadCampaign(*content::EmbeddedText("campaign.json"), "c", campaign),
              std::nullopt);
    EXPECT_EQ(
        content::LoadTerrains(*content::EmbeddedText("terrains.json"), "t", campaign, terrains),
        std::nullopt);
    engine::TerrainData data;
    // mapTerrains turns the map's index into an index into terrains, so map has to be one the
    // shipped catalogue knows.
    engine::GenerateTerrain(terrains.terrains[terrains.mapTerrains[map]].settings, data);
    return data;
}

TEST(Terrain, EachMapReportsItsGroundAndTheHeightAtAPoint) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    // Asked before the first step, when no map is active yet, so leaving out "map" is an error.
    EXPECT_EQ(game.Request(R"({"op":"terrain"})")["error"],
              "terrain: no map is active; give \"map\"");
    game.Request(kStepToMenu);  // the menu and its navigator

    const Json active = game.Request(R"({"op":"terrain"})");
    EXPECT_EQ(active["map"], 0);
    EXPECT_EQ(active["terrain"], "savanna");
    EXPECT_EQ(active["size"], Json::parse("[1024.0, 40.0, 1024.0]"));
    EXPECT_EQ(active["position"], Json::parse("[0.0, 0.0, 0.0]"));
    EXPECT_EQ(active["layers"], Json::parse(R"(["grass", "dry grass", "sand", "rock"])"));
    // Height needs a point, and this request gave no x and z.
    EXPECT_FALSE(active.contains("height"));

    // Map 0 is still the active one; naming map 2 describes that map without switching to it.
    const Json point = game.Request(R"({"op":"terrain","map":2,"x":300,"z":712.5})");
    EXPECT_EQ(point["terrain"], "highlands");
    const engine::TerrainData highlands = Expected(2);
    // The request is in world units but the lookup takes fractions of the 1024-unit side: x 300
    // becomes about 0.293 and z 712.5 about 0.696.
    EXPECT_FLOAT_EQ(point["height"].get<float>(),
                    highlands.GetInterpolatedHeight(300.0f / 1024.0f, 712.5f / 1024.0f));
    EXPECT_FLOAT_EQ(point["steepness"].get<float>(),
                    highlands.GetSteepness(300.0f / 1024.0f, 712.5f / 1024.0f));
    EXPECT_TRUE(point["layer"].is_string());

    // In turn: a map index of 3, an x without its z, and a z of 2000 beyond the 1024-unit side.
    for (const char* refused : {R"({"op":"terrain","map":3})", R"({"op":"terrain","x":5})",
                                R"({"op":"terrain","x":5,"z":2000})"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(game.Request(refused)["ok"], false);
    }
}

}  // namespace
}  // namespace e2e
