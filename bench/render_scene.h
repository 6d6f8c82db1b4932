#pragma once
// A mission-sized scene for the render benchmarks: 300 animals of every kind
// about the player (standing in their rest poses: bench_creature_animation times
// animating them), about 2,000 trees, rocks and grass tufts scattered over the
// terrain with pools in its hollows, and a HUD of 60 quads.

#include <cmath>
#include <string>
#include <vector>

#include "content/animal_models.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"

namespace bench_support {

inline constexpr int kAnimals = 300;
inline constexpr int kHudQuads = 60;

// Two waves of amplitude 3 and 1 are added, so heights stay between -4 and 4.
inline float MissionHill(float x, float z) {
    return 3.0f * std::sin(x * 0.02f) * std::cos(z * 0.025f) + std::sin(x * 0.09f + z * 0.07f);
}

// Uniform layers over about 167,000 m², which the scatter fills with 2,000 props at density 1.
inline engine::render::TerrainSurface MissionTerrain() {
    engine::render::TerrainSurface t;
    t.resolution = 129;
    t.size = {408.0f, 408.0f};
    t.origin = {-204.0f, 0.0f, -204.0f};
    const auto samples = static_cast<std::size_t>(t.resolution * t.resolution);
    const float cell = t.size.x / static_cast<float>(t.resolution - 1);
    for (int j = 0; j < t.resolution; ++j) {
        for (int i = 0; i < t.resolution; ++i) {
            t.heights.push_back(MissionHill(t.origin.x + static_cast<float>(i) * cell,
                                            t.origin.z + static_cast<float>(j) * cell));
        }
    }
    t.waterLevel = -1.5f;  // pools in the deepest hollows
    t.layers = {{{0.72f, 0.62f, 0.36f}, std::vector<float>(samples, 0.5f), "grass"},
                {{0.55f, 0.45f, 0.3f}, std::vector<float>(samples, 0.3f), "rock"},
                {{0.48f, 0.55f, 0.27f}, std::vector<float>(samples, 0.2f), "tree"}};
    return t;
}

// Builds the scene into the current engine, whose render module must be installed.
inline void BuildMissionScene(engine::render::RenderModule& render) {
    render.SetMeshSource(content::BuildModel);
    render.SetSkinnedSource(content::BuildSkinnedModel);
    render.SetTerrain(MissionTerrain(), 11);
    render.SetUiSource([](glm::ivec2 screen, std::vector<engine::render::UiQuad>& quads) {
        for (int i = 0; i < kHudQuads; ++i) {
            const glm::vec2 at{
                20.0f + static_cast<float>(i % 12) * 40.0f,
                static_cast<float>(screen.y) - 40.0f - static_cast<float>(i / 12) * 40.0f};
            quads.push_back(
                engine::render::UiQuad::Rect(at, at + glm::vec2(32.0f), {0.1f, 0.1f, 0.1f, 0.6f}));
        }
    });
    static const char* const kModels[] = {"models/buffalo", "models/cheetah",    "models/elephant",
                                          "models/hippo",   "models/lion",       "models/rhino",
                                          "models/zebra",   "models/white_lion", "models/hyena",
                                          "models/giraffe", "models/gazelle"};
    engine::GameObject& player = engine::GameObject::Create("Player");
    player.transform().SetPosition({0.0f, MissionHill(0, 0), 0.0f});
    auto& hunter = player.AddComponent<engine::render::MeshRenderer>();
    hunter.mesh = "models/player_lion";
    for (int i = 0; i < kAnimals; ++i) {
        // A spiral out to about 120 m around the player.
        const float angle = static_cast<float>(i) * 2.4f;
        const float radius = 6.0f + 0.4f * static_cast<float>(i);
        const float x = radius * std::cos(angle);
        const float z = radius * std::sin(angle);
        engine::GameObject& animal = engine::GameObject::Create("Animal");
        animal.transform().SetPosition({x, MissionHill(x, z), z});
        animal.transform().SetEulerAngles({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
        auto& renderer = animal.AddComponent<engine::render::MeshRenderer>();
        renderer.mesh = kModels[i % 11];
    }
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.AddComponent<engine::render::Camera>();
    auto& follow = eye.AddComponent<engine::render::FollowCamera>();
    follow.target = player.transform();
    follow.ground = MissionHill;
}

}  // namespace bench_support
