#include "content/splash_scene.h"

#include <cmath>
#include <string>

#include "content/game_content.h"
#include "content/screen_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "engine/ui/slider.h"
#include "game/frontend/quality_probe.h"
#include "game/frontend/splash.h"
#include "game/state/global_value.h"

namespace content {
namespace {

bool g_probe = false;
// About as many animals as a busy hunt has in view.
constexpr int kProbeAnimals = 60;

// The first map's ground with its props, a herd of the campaign's animals and a camera over
// them: what a mission asks of the renderer.
engine::GameObject& BuildProbeScene() {
    using engine::GameObject;
    GameObject& ground = GameObject::Create("ProbeTerrain");
    engine::Terrain& terrain = ground.AddComponent<engine::Terrain>();
    terrain.terrainData = MapTerrainData(0);
    const glm::vec3 size = terrain.terrainData->size();
    const glm::vec3 centre{size.x * 0.5f, 0.0f, size.z * 0.5f};
    std::vector<std::string> models;
    for (const game::Missions& mission : Campaign().maps.front().missionGroups.front().missions) {
        for (const game::Animals& target : mission.animals) {
            models.push_back(target.animals);
        }
    }
    for (int i = 0; i < kProbeAnimals && !models.empty(); ++i) {
        const float angle = static_cast<float>(i) * 2.4f;
        const float radius = 8.0f + 1.2f * static_cast<float>(i);
        glm::vec3 at = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
        at.y = terrain.SampleHeight(at);
        GameObject& animal = GameObject::Create("ProbeAnimal");
        animal.transform().SetPosition(at);
        animal.AddComponent<engine::render::MeshRenderer>().mesh =
            models[static_cast<std::size_t>(i) % models.size()];
    }
    GameObject& eye = GameObject::Create("ProbeCamera");
    eye.AddComponent<engine::render::Camera>().fieldOfView = 55.0f;
    const glm::vec3 from = centre + glm::vec3(0.0f, terrain.SampleHeight(centre) + 4.0f, -12.0f);
    eye.transform().SetPosition(from);
    eye.transform().LookAt(centre + glm::vec3(0.0f, terrain.SampleHeight(centre), 30.0f));
    return eye;
}

}  // namespace

void ProbeQualityAtFirstStart(bool enabled) {
    g_probe = enabled;
}

void BuildSplash() {
    const BuiltScreen screen = BuildScreen("splash", {nullptr, false});
    game::Splash& splash = screen.root().AddComponent<game::Splash>();
    splash.loadingSlider = screen.Get<engine::ui::Slider>("loadingSlider");
    if (g_probe && !game::GlobalValue::HasSelectQuality()) {
        splash.qualityProbe =
            engine::Ref<game::QualityProbe>(BuildProbeScene().AddComponent<game::QualityProbe>());
    }
}

}  // namespace content
