#include "content/menu_showcase.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/creature_animator.h"
#include "engine/render/follow_camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/scenery.h"
#include "engine/render/world_anchor.h"

namespace content {
namespace {

// Samples a side. 97 samples make 96 cells, so over 240 units each cell is 2.5 wide.
constexpr int kResolution = 97;
constexpr float kSize = 240.0f;
// Fixed, so the terrain is handed over with the same seed on every run.
constexpr std::uint64_t kScatterSeed = 7;

// Gentle rolling ground from a few sines: no noise library, the same every run.
float Hill(float x, float z) {
    // The amplitudes add up to 2.75, so heights stay between -2.75 and 2.75. At the origin only
    // the last term counts, giving 0.35.
    return 1.6f * std::sin(x * 0.031f) * std::cos(z * 0.027f) +
           0.8f * std::sin(x * 0.07f + z * 0.05f) + 0.35f * std::cos(z * 0.11f - x * 0.04f);
}

engine::render::TerrainSurface Savanna() {
    engine::render::TerrainSurface t;
    t.resolution = kResolution;
    t.size = {kSize, kSize};
    // Centres the ground on the world's origin, so x and z run from -120 to 120.
    t.origin = {-kSize / 2, 0.0f, -kSize / 2};
    const auto samples = static_cast<std::size_t>(kResolution * kResolution);
    t.heights.resize(samples);
    // The order matters: the loop below writes the weights by index, 0 for grass, 1 for rock and 2
    // for tree.
    t.layers = {{{0.72f, 0.62f, 0.36f}, {}, "grass"},
                {{0.55f, 0.45f, 0.3f}, {}, "rock"},
                {{0.48f, 0.55f, 0.27f}, {}, "tree"}};
    for (auto& layer : t.layers) {
        layer.weights.resize(samples);
    }
    // Divided by the number of cells, not samples, so that the last sample falls exactly on the
    // far edge.
    const float cell = kSize / (kResolution - 1);
    for (int j = 0; j < kResolution; ++j) {
        for (int i = 0; i < kResolution; ++i) {
            const float x = t.origin.x + static_cast<float>(i) * cell;
            const float z = t.origin.z + static_cast<float>(j) * cell;
            // Row by row, with x running fastest; heights and weights share this index.
            const auto k = static_cast<std::size_t>(j * kResolution + i);
            t.heights[k] = Hill(x, z);
            const float dry = std::clamp(
                0.5f + 0.5f * std::sin(x * 0.05f + 1.0f) * std::sin(z * 0.043f), 0.0f, 1.0f);
            // Subtracting 0.3 before clamping leaves green at zero over much of the ground and at
            // most 0.7 elsewhere.
            const float green =
                std::clamp(std::sin(x * 0.021f - 0.5f) * std::cos(z * 0.037f) - 0.3f, 0.0f, 1.0f);
            // Trees only at a tenth of the strength: a savanna has few.
            t.layers[0].weights[k] = std::max(0.0f, 1.0f - dry * 0.6f - green);
            t.layers[1].weights[k] = dry * dry * 0.25f;
            t.layers[2].weights[k] = green * 0.12f;
        }
    }
    return t;
}

engine::GameObject& Animal(const std::string& name, const std::string& model, glm::vec3 position,
                           float yawDegrees, float speed) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    auto& renderer = object.AddComponent<engine::render::MeshRenderer>();
    renderer.mesh = model;
    renderer.variant = static_cast<int>(position.z);
    auto& animator = object.AddComponent<engine::render::CreatureAnimator>();
    if (speed > 0.0f) {
        animator.treadmillSpeed = speed;
    }
    return object;
}

}  // namespace

engine::GameObject& BuildMenuShowcase(engine::Transform& animalPlace) {
    const auto ground = [](float x, float z) { return Hill(x, z); };
    if (auto* render = engine::Engine::Current().GetModule<engine::render::RenderModule>()) {
        render->SetTerrain(Savanna(), kScatterSeed);
    }
    engine::GameObject& showcase = engine::GameObject::Create("Showcase");
    // The camera circles the spot the main menu's animal stands on.
    const glm::vec3 animalSpot{0.0f, Hill(0, 0), 0.0f};
    animalPlace.SetPosition(animalSpot);
    animalPlace.SetEulerAngles({0.0f, 20.0f, 0.0f});
    const struct {
        const char* model;
        glm::vec3 at;
        float yaw;
        float speed;  // m/s of the gait it walks in place
    } herd[] = {
        {"models/zebra", {6, 0, -14}, 110, 1.4f},    {"models/zebra", {9, 0, -17}, 100, 1.4f},
        {"models/gazelle", {-3, 0, -10}, -60, 0.0f}, {"models/giraffe", {16, 0, -30}, -120, 1.6f},
        {"models/elephant", {2, 0, -36}, 80, 1.5f},  {"models/rhino", {-12, 0, -20}, 200, 0.0f}};
    for (const auto& h : herd) {
        Animal("ShowcaseHerd", h.model, {h.at.x, Hill(h.at.x, h.at.z), h.at.z}, h.yaw, h.speed)
            .transform()
            .SetParent(&showcase.transform());
    }
    engine::GameObject& eye = engine::GameObject::Create("ShowcaseCamera");
    eye.transform().SetParent(&showcase.transform());
    eye.AddComponent<engine::render::Camera>().fieldOfView = 50.0f;
    auto& follow = eye.AddComponent<engine::render::FollowCamera>();
    follow.focus = animalSpot;
    follow.rig.distance = 6.5f;
    follow.rig.targetHeight = 0.9f;
    follow.rig.yaw = 150.0f;
    follow.rig.pitch = 12.0f;
    follow.ground = ground;
    follow.autoOrbitDegreesPerSecond = 6.0f;
    return eye;
}

void BuildSelectionStage(engine::GameObject& stage) {
    // Beside the herd: the animal faces +Z, seen from its front left with the
    // herd beyond. The camera looks past the animal's left flank, so the
    // animal stands in the screen's left part, clear of the panel on the
    // right, and turns its head towards the panel.
    stage.AddComponent<engine::render::WorldAnchor>().position = {4.0f, Hill(4, 8), 8.0f};
    // Both points are relative to the stage, so moving its anchor leaves the framing of the animal
    // unchanged.
    const glm::vec3 eyeAt{-5.0f, 2.0f, 7.0f};
    const glm::vec3 lookAt{2.2f, 0.6f, 1.6f};
    engine::GameObject& eye = engine::Templates::Create("stageCamera", stage.transform());
    eye.transform().SetLocalPosition(eyeAt);
    // The look rotation needs a unit direction, hence the normalising; the two points must not
    // coincide.
    eye.transform().SetLocalRotation(
        glm::quatLookAtLH(glm::normalize(lookAt - eyeAt), glm::vec3(0, 1, 0)));
    eye.AddComponent<engine::render::Camera>().fieldOfView = 40.0f;
}

}  // namespace content
