// The render module on the null device: what a frame asks of the GPU.

#include "engine/render/render_module.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/creature_animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quadruped_body.h"
#include "engine/terrain/terrain.h"
#include "tests/support/temp_dir.h"

namespace engine::render {
namespace {

class RenderModuleTest : public ::testing::Test {
protected:
    RenderModuleTest() {
        auto module = std::make_unique<RenderModule>(CreateNullDevice());
        render = module.get();
        render->SetMeshSource([](std::string_view name) -> std::optional<MeshData> {
            if (name == "models/none") {
                return std::nullopt;
            }
            MeshData box;
            box.AddBox({0, 0.5f, 0}, {0.3f, 0.5f, 0.8f}, glm::quat(1, 0, 0, 0), glm::vec3(0.7f));
            return box;
        });
        engine.InstallModule(ModuleSlot::Render, std::move(module));
    }

    Camera& AddCamera(glm::vec3 at, int depth = 0) {
        GameObject& eye = GameObject::Create("Camera");
        eye.transform().SetPosition(at);
        auto& camera = eye.AddComponent<Camera>();
        camera.depth = depth;
        return camera;
    }

    MeshRenderer& AddAnimal(const std::string& model, glm::vec3 at) {
        GameObject& animal = GameObject::Create("Animal");
        animal.transform().SetPosition(at);
        auto& renderer = animal.AddComponent<MeshRenderer>();
        renderer.mesh = model;
        return renderer;
    }

    Engine engine;
    RenderModule* render = nullptr;
};

TEST_F(RenderModuleTest, AHerdOfThreeKindsIsFourDrawCalls) {
    AddCamera({0, 2, -10});
    const char* kinds[] = {"models/zebra", "models/gazelle", "models/giraffe"};
    // The 300 animals stand in 15 rows of 20, with x from -10 to 9 and z from 0 to 28, all in
    // front of the camera so that culling takes none away.
    for (int i = 0; i < 300; ++i) {
        AddAnimal(kinds[i % 3],
                  {static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) * 2.0f});
    }
    engine.RunFrames(2);
    // The sky, then one instanced call per kind.
    EXPECT_EQ(render->lastFrame().drawCalls, 4);
    EXPECT_EQ(render->lastFrame().instances, 300u);

    render->SetQualityLevel(2);  // shadows: one more call per kind
    engine.RunFrame();
    // The 4 calls from before and 3 for the shadows, one per kind.
    EXPECT_EQ(render->lastFrame().drawCalls, 7);
}

TEST_F(RenderModuleTest, OnlyWhatAFrameShowsForTheFirstTimeMakesStores) {
    AddCamera({0, 2, -10});
    AddAnimal("models/zebra", {0, 0, 0});
    AddAnimal("models/zebra", {1, 0, 0});
    engine.RunFrame();
    // The glyph atlas, made with the module (its first upload fills that store), and the
    // zebras' one model: its vertices and its indices.
    EXPECT_EQ(render->lastFrame().gpuStores, 3u);
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame();
        EXPECT_EQ(render->lastFrame().gpuStores, 0u) << "frame " << frame;
    }
    AddAnimal("models/gazelle", {2, 0, 0});
    engine.RunFrame();
    EXPECT_EQ(render->lastFrame().gpuStores, 2u);

    // A picture given again at its size goes into the store it has; at another size it needs
    // a new one.
    const auto picture = [](int side) {
        const auto bytes = static_cast<std::size_t>(side * side * 4);
        return Picture{{side, side}, std::vector<std::uint8_t>(bytes, 255)};
    };
    const struct {
        int side;
        std::uint64_t stores;
    } pictures[] = {{4, 1}, {4, 0}, {8, 1}, {8, 0}};
    for (const auto& [side, stores] : pictures) {
        render->AddTexture("icon", picture(side));
        engine.RunFrame();
        EXPECT_EQ(render->lastFrame().gpuStores, stores) << side << " pixels a side";
    }
}

TEST_F(RenderModuleTest, AnimatedHerdsAreOneDrawCallAKindEachAnimalWithItsOwnBones) {
    render->SetSkinnedSource(
        [](std::string_view name, bool) -> std::shared_ptr<const SkinnedModel> {
            if (!name.starts_with("skinned/")) {
                return nullptr;
            }
            QuadrupedPlan plan;
            plan.shoulderHeight = name == "skinned/tall" ? 1.6f : 1.0f;
            return std::make_shared<const SkinnedModel>(BuildQuadruped(plan, CoatPlan{}, 0));
        });
    AddCamera({0, 2, -10});
    const char* kinds[] = {"skinned/short", "skinned/tall", "models/zebra"};
    std::vector<MeshRenderer*> animals;
    for (int i = 0; i < 300; ++i) {
        MeshRenderer& animal = AddAnimal(kinds[i % 3], {static_cast<float>(i % 20) - 10.0f, 0,
                                                        static_cast<float>(i / 20) * 2.0f});
        animal.gameObject().AddComponent<CreatureAnimator>();
        animals.push_back(&animal);
    }
    engine.RunFrames(2);
    // The sky, then one instanced call per kind, skinned or not.
    EXPECT_EQ(render->lastFrame().drawCalls, 4);
    EXPECT_EQ(render->lastFrame().instances, 300u);
    for (std::size_t i = 0; i < animals.size(); ++i) {
        const auto model = render->SkinnedModelOf(animals[i]->mesh);
        EXPECT_EQ(model != nullptr, i % 3 != 2);
        EXPECT_EQ(animals[i]->bones.size(), model ? model->skeleton.size() : 0u);
    }
}

TEST_F(RenderModuleTest, TheUiIsOneCallPerRunOfQuadsThatShareTextureAndClip) {
    const int glyphs = render->glyphTexture();
    // Panels use texture 0, so glyphs need another id: with the same one, the first four quads
    // would merge and the count below would be wrong.
    ASSERT_GT(glyphs, 0);
    // Every quad carries the same clip rectangle, but it counts only where clipped is set. The two
    // list rows share texture, flag and rectangle, and so share a call.
    render->SetUiSource([glyphs](glm::ivec2, std::vector<UiQuad>& quads) {
        const auto quad = [](int texture, bool clipped) {
            UiQuad q = UiQuad::Rect({0, 0}, {10, 10}, glm::vec4(1));
            q.texture = texture;
            q.clipped = clipped;
            q.clip = {0, 0, 5, 5};
            return q;
        };
        // Panel and button, a label's glyphs, a clipped list of two rows, an icon.
        quads = {quad(0, false), quad(0, false), quad(glyphs, false), quad(glyphs, false),
                 quad(0, true),  quad(0, true),  quad(0, false)};
    });
    engine.RunFrame();
    // Seven quads make four runs: two panels, two glyphs, two clipped rows and the icon. The icon
    // has the state of the first pair but is not joined to it, because quads are drawn in the
    // order given. The sky is drawn even though this test has no camera.
    EXPECT_EQ(render->lastFrame().drawCalls, 1 + 4);  // the sky, then the UI
}

TEST_F(RenderModuleTest, OnlyEnabledRenderersWithAModelAreDrawn) {
    AddCamera({0, 2, -10});
    AddAnimal("models/zebra", {0, 0, 0});
    MeshRenderer& hidden = AddAnimal("models/zebra", {1, 0, 0});
    // Capturing starts before the frame that first looks for the missing model, so its warning is
    // caught.
    LogCapture log;
    AddAnimal("models/none", {2, 0, 0});
    hidden.SetEnabled(false);
    engine.RunFrame();
    EXPECT_EQ(render->lastFrame().instances, 1u);
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Warning, "No model named models/none; its renderers draw nothing"}}));
    // The second frame meets the same missing model again; that the lookup failed has to be
    // remembered for the line count to stay at 1.
    engine.RunFrame();
    EXPECT_EQ(log.Lines().size(), 1u);  // said once, not every frame
}

TEST_F(RenderModuleTest, TheMainCameraIsTheEnabledOneWithTheHighestDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& low = AddCamera({0, 0, 0}, 0);
    Camera& high = AddCamera({0, 0, 0}, 5);
    AddCamera({0, 0, 0}, 5);  // a tie goes to the first
    EXPECT_EQ(Camera::main(), &high);
    // The third camera has the same depth as the disabled one, so the depth alone can't prove the
    // change; the check on the address does.
    high.SetEnabled(false);
    EXPECT_EQ(Camera::main()->depth, 5);
    EXPECT_NE(Camera::main(), &high);
    // Removes the camera in use, which leaves only the one at depth 0. A frame runs before main is
    // asked for again, so that the destruction has been carried out.
    Destroy(Camera::main()->gameObject());
    engine.RunFrame();
    EXPECT_EQ(Camera::main(), &low);
}

TEST_F(RenderModuleTest, QualityLevelsAreClampedAndFollowTheRunsLevel) {
    // Levels outside 0 to 2 go to the nearest end: -1 becomes 0 and 9 becomes 2. Keep the rows in
    // rising order, because the draw distance is compared with that of the row before.
    const struct {
        int asked, level, shadowMap, msaa;
    } cases[] = {{-1, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1024, 2}, {2, 2, 2048, 4}, {9, 2, 2048, 4}};
    float lastDistance = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Set on the engine's settings and not on the module, which has to pick the level up by
        // itself during the next frame.
        engine::QualitySettings::SetQualityLevel(c.asked);
        engine.RunFrame();
        EXPECT_EQ(render->qualityLevel(), c.level);
        EXPECT_EQ(render->quality().shadowMapSize, c.shadowMap);
        EXPECT_EQ(render->quality().msaaSamples, c.msaa);
        EXPECT_GE(render->quality().drawDistance, lastDistance);
        lastDistance = render->quality().drawDistance;
    }
}

TEST_F(RenderModuleTest, ScatterDensityFollowsTheQuality) {
    // A flat square of 100 by 100 centred on the origin. Two samples a side make four heights, and
    // the layer has one weight for each of them.
    TerrainSurface t;
    t.resolution = 2;
    t.size = {100.0f, 100.0f};
    t.origin = {-50, 0, -50};
    t.heights = {0, 0, 0, 0};
    t.layers = {{{0.5f, 0.5f, 0.5f}, {1, 1, 1, 1}, "grass"}};
    render->SetTerrain(t, 1);
    AddCamera({0, 40, -60}).transform().LookAt({0, 0, 0});
    std::size_t drawn[kQualityLevels] = {};
    for (int level = 0; level < kQualityLevels; ++level) {
        render->SetQualityLevel(level);
        engine.RunFrame();
        drawn[level] = render->lastFrame().instances;
    }
    // Strictly fewer at each step down, with the camera and terrain unchanged, so the quality
    // level alone makes the difference.
    EXPECT_LT(drawn[0], drawn[1]);
    EXPECT_LT(drawn[1], drawn[2]);
    // An upper bound and not an equality, since props out of view are culled even at the top
    // level.
    EXPECT_LE(drawn[2], render->scatteredProps() + 1);  // and the ground
}

TEST_F(RenderModuleTest, TheActiveTerrainIsDrawnAndFollowed) {
    AddCamera({0, 50, -50}).transform().LookAt({0, 0, 0});
    const auto make = [](float width) {
        auto data = std::make_shared<TerrainData>();
        data->SetHeightmapResolution(3);
        data->SetSize({width, 5.0f, width});
        data->SetTerrainLayers({"grass"});
        return data;
    };
    GameObject& ground = GameObject::Create("Terrain");
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.terrainData = make(100.0f);
    // Nothing hands the terrain to the module: it finds the active component itself while the
    // frame runs.
    engine.RunFrame();
    ASSERT_NE(render->terrain(), nullptr);
    EXPECT_EQ(render->terrain()->size.x, 100.0f);
    EXPECT_EQ(render->lastFrame().instances, 1u);  // the ground; the looks' default grows nothing

    // Kept as the baseline, so the check for water doesn't depend on how many calls the sky and
    // the ground take.
    const int dryCalls = render->lastFrame().drawCalls;

    // A terrain with water: its plane at the level above the terrain's base, one more call.
    terrain.terrainData = make(60.0f);
    terrain.terrainData->SetWaterLevel(1.5f);
    // The base goes down to -2, so the water's height in the world is -2 + 1.5 = -0.5. Using the
    // level without the terrain's position would give 1.5.
    ground.transform().SetPosition({0, -2, 0});
    engine.RunFrame();
    // The new width shows that swapping the data on the same component is noticed, not just the
    // arrival of a new terrain.
    EXPECT_EQ(render->terrain()->size.x, 60.0f);
    ASSERT_TRUE(render->terrain()->waterLevel.has_value());
    EXPECT_FLOAT_EQ(*render->terrain()->waterLevel, -0.5f);
    EXPECT_EQ(render->lastFrame().instances, 2u);
    EXPECT_EQ(render->lastFrame().drawCalls, dryCalls + 1);
}

TEST_F(RenderModuleTest, AScreenshotWithoutAPictureFailsAndSaysSo) {
    testing_support::TempDir dir;
    LogCapture log;
    // Only asks for the picture; the work is done in the next frame. The result has three states:
    // empty while waiting, then true or false. Comparing with false below therefore also rules out
    // that the request is still pending.
    render->RequestScreenshot(dir.path() / "shot.png");
    EXPECT_EQ(render->screenshotWritten(), std::nullopt);
    engine.RunFrame();
    EXPECT_EQ(render->screenshotWritten(), false);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

TEST(WritePng, WritesAReadableFileAndRefusesAMismatchedPicture) {
    testing_support::TempDir dir;
    // 4 wide, 3 high, 4 bytes a pixel: 48 bytes.
    const std::vector<std::uint8_t> pixels(4 * 3 * 4, 200);
    EXPECT_TRUE(WritePng(dir.path() / "ok.png", {4, 3}, pixels));
    // A PNG file opens with a signature of 8 bytes, so anything longer has content after it.
    EXPECT_GT(std::filesystem::file_size(dir.path() / "ok.png"), 8u);
    LogCapture log;
    // 5 by 3 pixels would need 60 bytes and there are 48. The mismatch must be caught before the
    // file is created, as the next check wants no file at all.
    EXPECT_FALSE(WritePng(dir.path() / "bad.png", {5, 3}, pixels));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "bad.png"));
}

}  // namespace
}  // namespace engine::render
