#include "content/showcase_scene.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "content/animal_models.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/quality_settings.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/creature_animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quadruped_motion.h"
#include "engine/render/render_module.h"
#include "engine/render/scenery.h"

namespace content {
namespace {

constexpr const char* kShowcaseScene = "Showcase";
constexpr std::array<std::string_view, 14> kKinds = {
    "lion",  "white_lion", "cheetah", "leopard", "panther", "tiger",    "hyena",
    "zebra", "gazelle",    "buffalo", "rhino",   "hippo",   "elephant", "giraffe"};
constexpr float kFieldOfView = 30.0f;  // degrees, vertical
constexpr float kAspect = 16.0f / 9.0f;

engine::render::TerrainSurface PlainGround() {
    engine::render::TerrainSurface t;
    t.resolution = 9;
    t.size = {400.0f, 400.0f};
    t.origin = {-200.0f, 0.0f, -200.0f};
    t.heights.assign(81, 0.0f);
    t.layers = {{{0.56f, 0.54f, 0.5f}, std::vector<float>(81, 1.0f), ""}};
    return t;
}

void BuildShowcase(const std::string& model, const std::string& gait) {
    auto* render = engine::Engine::Current().GetModule<engine::render::RenderModule>();
    engine::QualitySettings::SetQualityLevel(engine::render::kQualityLevels - 1);
    engine::GameObject& animal = engine::GameObject::Create("ShowcaseAnimal");
    animal.AddComponent<engine::render::MeshRenderer>().mesh = model;
    auto& animator = animal.AddComponent<engine::render::CreatureAnimator>();
    glm::vec3 low(-1.0f, 0.0f, -1.0f);
    glm::vec3 high(1.0f, 1.0f, 1.0f);
    if (render != nullptr) {
        render->SetTerrain(PlainGround(), 1);
        engine::render::RenderSettings look;
        look.skyTop = {0.62f, 0.66f, 0.72f};
        look.skyHorizon = {0.84f, 0.84f, 0.83f};
        look.groundColour = {0.56f, 0.54f, 0.5f};
        // From above the camera's shoulder and a little ahead of the animal, so the near flank
        // is lit and the form shows.
        look.sunDirection = {0.5f, -0.75f, -0.35f};
        look.sunColour = {1.0f, 0.97f, 0.92f};
        look.ambient = {0.46f, 0.47f, 0.5f};
        look.fogDensity = 0.0f;
        look.shadowDistance = 20.0f;
        look.towardsSun = -glm::normalize(look.sunDirection);
        look.windStrength = 0.0f;
        render->SetLook(look);
        if (const auto skinned = render->SkinnedModelOf(model)) {
            low = glm::vec3(1e9f);
            high = glm::vec3(-1e9f);
            for (const auto& v : skinned->vertices) {
                low = glm::min(low, v.position);
                high = glm::max(high, v.position);
            }
            if (const auto named = engine::render::GaitFromLabel(gait)) {
                if (*named != engine::render::GaitName::Idle) {
                    animator.treadmillSpeed = engine::render::GaitSpeed(skinned->rig, *named);
                }
            }
        }
    }
    // Seen from its right side, the whole animal in the middle of the picture.
    const glm::vec3 centre = (low + high) * 0.5f;
    const float halfHeight = std::tan(glm::radians(kFieldOfView / 2));
    const float distance = std::max((high.z - low.z) * 0.6f / (halfHeight * kAspect),
                                    (high.y - low.y) * 0.62f / halfHeight);
    engine::GameObject& eye = engine::GameObject::Create("ShowcaseCamera");
    const glm::vec3 at{-distance, centre.y + 0.06f * distance, centre.z};
    eye.transform().SetPosition(at);
    eye.transform().SetRotation(glm::quatLookAtLH(glm::normalize(centre - at), glm::vec3(0, 1, 0)));
    auto& camera = eye.AddComponent<engine::render::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = 0.05f;
}

}  // namespace

std::optional<std::string> ShowcaseModel(std::string_view kind) {
    for (std::string_view known : kKinds) {
        if (kind != known) {
            continue;
        }
        for (std::string prefix : {"models/player_", "models/"}) {
            std::string model = prefix + std::string(kind);
            if (ModelLook(model)) {
                return model;
            }
        }
    }
    return std::nullopt;
}

std::string ShowcaseKinds() {
    std::string all;
    for (std::string_view kind : kKinds) {
        all += (all.empty() ? "" : ", ") + std::string(kind);
    }
    return all;
}

bool IsShowcaseGait(std::string_view gait) {
    return engine::render::GaitFromLabel(gait).has_value();
}

const char* RegisterShowcase(const std::string& model, const std::string& gait) {
    engine::SceneManager::Register(kShowcaseScene, [model, gait] { BuildShowcase(model, gait); });
    return kShowcaseScene;
}

}  // namespace content
