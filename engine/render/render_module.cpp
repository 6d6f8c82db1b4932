#include "engine/render/render_module.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/platform_module.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "engine/ui/canvas_camera.h"
#include "engine/ui/ui_module.h"

namespace engine::render {
namespace {

// (density x distance) at the draw distance: the fog hides nine tenths of what is there.
constexpr float kFogAtDrawDistance = 1.5f;

// Falls back to a fixed size when there is no platform module, so the aspect ratio can still be
// computed.
glm::ivec2 ScreenSize() {
    if (auto* platform = Engine::Current().GetModule<platform::PlatformModule>()) {
        return platform->drawableSize();
    }
    return {1280, 720};
}

// An orthographic box from the sun's side around the camera's surroundings.
glm::mat4 LightViewProjection(const RenderSettings& look, glm::vec3 focus) {
    const glm::vec3 direction = glm::normalize(look.sunDirection);
    const float reach = look.shadowDistance;
    // lookAt needs an up vector that is not parallel to the view, so with the sun nearly overhead
    // the z axis takes over from y.
    const glm::vec3 up = std::fabs(direction.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // With a reach of 60 the eye stands 120 m back from the focus and the far plane lies at 240 m,
    // so the focus sits at mid-depth and objects between it and the sun still land in the box.
    const glm::mat4 view = glm::lookAt(focus - direction * reach * 2.0f, focus, up);
    return glm::ortho(-reach, reach, -reach, reach, 0.1f, reach * 4.0f) * view;
}

}  // namespace

RenderModule::RenderModule(std::unique_ptr<RenderDevice> device) : m_device(std::move(device)) {
    m_followedQualityLevel = QualitySettings::GetQualityLevel();
    SetQualityLevel(m_followedQualityLevel);
    SetAtmosphere(Atmosphere{});
    m_glyphTexture = m_device->CreateTexture(m_glyphs.size(), m_glyphs.pixels());
    m_glyphs.MarkUploaded();
}

RenderModule::~RenderModule() = default;

void RenderModule::SetMeshSource(MeshSource source) {
    m_meshSource = std::move(source);
    // Names may now stand for other models; slots already made stay valid.
    m_meshes.clear();
    // Renderers compare this with the number they stored, so a slot resolved from the old source
    // is looked up again at the next Render.
    ++m_generation;
}

void RenderModule::SetSkinnedSource(SkinnedSource source) {
    m_skinnedSource = std::move(source);
    m_meshes.clear();
    ++m_generation;
}

void RenderModule::SetUiSource(UiSource source) {
    m_uiSource = std::move(source);
}

void RenderModule::SetTerrain(const TerrainSurface& terrain, std::uint64_t scatterSeed) {
    if (!terrain.valid()) {
        Debug::LogError("Terrain for the renderer is malformed: sizes do not match its resolution");
        return;
    }
    m_terrain = terrain;
    m_scatterSeed = scatterSeed;
    m_particles.SetGround([this](float x, float z) { return m_terrain->HeightAt(x, z); });
    BuildScenery();
}

void RenderModule::SetTerrainLooks(TerrainLayerLooks looks) {
    m_terrainLooks = std::move(looks);
    m_followedTerrain = nullptr;  // drawn again in the new looks
}

// Without an active terrain this returns early, and ground set earlier stays.
void RenderModule::FollowActiveTerrain() {
    const Ref<Terrain> active = Terrain::activeTerrain();
    if (!active || !active->terrainData) {
        return;
    }
    const TerrainData* data = active->terrainData.get();
    // Compared by address, so converting, meshing and scattering happen only for a different data
    // object or after m_followedTerrain was cleared.
    if (data == m_followedTerrain) {
        return;
    }
    // Seeded by the terrain's data, so the same map grows the same props every time.
    const TerrainSurface surface = SurfaceFromTerrain(*data, active->GetPosition(), m_terrainLooks);
    // Folds the heights, in thousandths, into one number whose unsigned overflow simply wraps:
    // heights 2.0 and 1.5 give 2000, then 2000 times the multiplier plus 1500. Heights leave out
    // the terrain's position, so moving it does not alter the seed.
    std::uint64_t seed = 0;
    for (float h : surface.heights) {
        seed = seed * 1099511628211ull + static_cast<std::uint64_t>(h * 1000.0f);
    }
    SetTerrain(surface, seed);
    // Recorded even when SetTerrain refused the surface, so malformed data logs its error once and
    // not every frame.
    m_followedTerrain = data;
}

const TerrainSurface* RenderModule::terrain() const {
    return m_terrain ? &*m_terrain : nullptr;
}

// Frees only the meshes made for this terrain; prop models stay cached by name. m_terrain is left
// alone because BuildScenery reads it right after this call. The -1 marks a mesh as absent, so a
// second call releases nothing.
void RenderModule::ReleaseScenery() {
    for (int* mesh : {&m_terrainMesh, &m_waterMesh}) {
        if (*mesh >= 0) {
            m_device->ReleaseMesh(*mesh);
            *mesh = -1;
        }
    }
    m_props.clear();
}

void RenderModule::BuildScenery() {
    ReleaseScenery();
    if (!m_terrain) {
        return;
    }
    // A device that does not read mesh data gets empty meshes: ground and water still have slots
    // and take the same draw path, without the cost of building triangles.
    const bool built = m_device->readsMeshData();
    m_terrainMesh = m_device->CreateMesh(built ? BuildTerrainMesh(*m_terrain) : MeshData{});
    if (m_terrain->waterLevel) {
        m_waterMesh = m_device->CreateMesh(built ? BuildWaterMesh(*m_terrain) : MeshData{});
    }
    // Scattered at full density once; each quality level draws a share of them.
    const auto placements = ScatterProps(*m_terrain, 1.0f, m_scatterSeed);
    for (const auto& p : placements) {
        const char* name = p.kind == PropKind::Tree   ? "scenery/tree"
                           : p.kind == PropKind::Rock ? "scenery/rock"
                                                      : "scenery/grass";
        DrawItem item;
        item.mesh = ResolveMesh(name);
        if (item.mesh < 0) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(item.mesh);
        // Each step multiplies on the right, so a vertex is scaled first, then turned about y,
        // then moved into place.
        glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position);
        model = glm::rotate(model, p.yaw, glm::vec3(0, 1, 0));
        model = glm::scale(model, glm::vec3(p.scale));
        item.instance.model = model;
        item.centre = p.position + m_meshCentre[slot] * p.scale;
        item.radius = m_meshRadius[slot] * p.scale;
        item.castsShadow = p.kind != PropKind::Grass;
        m_props.push_back(item);
    }
}

int RenderModule::ResolveMesh(std::string_view name) {
    const std::string key(name);
    if (auto found = m_meshes.find(key); found != m_meshes.end()) {
        return found->second;
    }
    if (auto model = m_skinnedSource ? m_skinnedSource(name, m_device->readsMeshData()) : nullptr) {
        const int slot = m_device->CreateSkinnedMesh(*model);
        const auto index = static_cast<std::size_t>(slot);
        if (m_meshCentre.size() <= index) {
            m_meshCentre.resize(index + 1);
            m_meshRadius.resize(index + 1);
        }
        if (m_skinned.size() <= index) {
            m_skinned.resize(index + 1);
        }
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (const SkinnedVertex& v : model->vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        // Room for a stride, a lunge or a body lying on its side.
        m_meshCentre[index] = (low + high) * 0.5f;
        m_meshRadius[index] = glm::length(high - low) * 0.65f;
        m_skinned[index] = std::move(model);
        m_meshes.emplace(key, slot);
        return slot;
    }
    std::optional<MeshData> mesh;
    if (auto kind =
            name.starts_with("scenery/") ? PropKindFromName(name.substr(8)) : std::nullopt) {
        mesh = BuildPropMesh(*kind);
    } else if (m_meshSource) {
        mesh = m_meshSource(name);
    }
    int slot = -1;
    if (mesh && !mesh->vertices.empty()) {
        slot = m_device->CreateMesh(*mesh);
        const auto index = static_cast<std::size_t>(slot);
        if (m_meshCentre.size() <= index) {
            m_meshCentre.resize(index + 1);
            m_meshRadius.resize(index + 1);
        }
        if (index < m_skinned.size()) {
            m_skinned[index] = nullptr;  // a freed skinned slot may come back as a mesh
        }
        const glm::vec3 low = mesh->boundsMin();
        const glm::vec3 high = mesh->boundsMax();
        m_meshCentre[index] = (low + high) * 0.5f;
        m_meshRadius[index] = glm::length(high - low) * 0.5f;
    } else {
        Debug::LogWarning("No model named " + key + "; its renderers draw nothing");
    }
    m_meshes.emplace(key, slot);
    return slot;
}

std::shared_ptr<const SkinnedModel> RenderModule::SkinnedModelOf(std::string_view name) {
    const int slot = ResolveMesh(name);
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_skinned.size()) {
        return nullptr;
    }
    return m_skinned[static_cast<std::size_t>(slot)];
}

int RenderModule::AddTexture(const std::string& name, const Picture& picture,
                             std::function<Picture()> repaint) {
    if (repaint) {
        m_repaintable.insert_or_assign(name, Repaintable{std::move(repaint), false});
    } else {
        m_repaintable.erase(name);
    }
    if (auto found = m_textures.find(name); found != m_textures.end()) {
        m_device->UpdateTexture(found->second, picture.size, picture.rgba);
        return found->second;
    }
    const int texture = m_device->CreateTexture(picture.size, picture.rgba);
    m_textures.emplace(name, texture);
    return texture;
}

int RenderModule::FindTexture(std::string_view name) {
    const std::string key(name);
    auto found = m_textures.find(key);
    if (found == m_textures.end()) {
        return 0;
    }
    if (auto repaintable = m_repaintable.find(key);
        repaintable != m_repaintable.end() && repaintable->second.dropped) {
        const Picture picture = repaintable->second.paint();
        m_device->UpdateTexture(found->second, picture.size, picture.rgba);
        repaintable->second.dropped = false;
    }
    return found->second;
}

void RenderModule::LowMemory() {
    std::size_t dropped = 0;
    for (auto& [name, repaintable] : m_repaintable) {
        if (!repaintable.dropped) {
            m_device->ReleaseTexture(m_textures.at(name));
            repaintable.dropped = true;
            ++dropped;
        }
    }
    Debug::Log("Renderer: dropped " + std::to_string(dropped) +
               " pictures that are painted again when shown");
}

void RenderModule::SetQualityLevel(int level) {
    m_qualityLevel = std::clamp(level, 0, kQualityLevels - 1);
    m_quality = QualityPreset(m_qualityLevel);
    m_particles.SetBudget(static_cast<std::size_t>(m_quality.particleBudget));
}

void RenderModule::SetAtmosphere(const Atmosphere& atmosphere) {
    m_atmosphere = atmosphere;
    m_settings = LookOf(atmosphere);
}

void RenderModule::SetLook(const RenderSettings& look) {
    m_atmosphere = Atmosphere{};
    m_atmosphere.rain = look.wetness;
    m_settings = look;
}

// A second request before the next frame replaces the first. Clearing the result keeps an older
// outcome from being taken for this one's.
void RenderModule::RequestScreenshot(std::filesystem::path file) {
    m_screenshotFile = std::move(file);
    m_screenshotWritten.reset();
}

void RenderModule::AfterUpdate() {
    m_particles.SetRain(m_atmosphere.rain, m_eye);
    m_particles.Update(Time::deltaTime());
    // World-space canvases (health bars, combat numbers) are seen through the main camera.
    if (ui::UiModule* module = ui::UiModule::Current()) {
        if (const Camera* camera = Camera::main()) {
            ui::CanvasCamera seen;
            seen.position = camera->transform().position();
            seen.rotation = camera->transform().rotation();
            seen.fieldOfView = camera->fieldOfView;
            seen.nearClip = camera->nearClipPlane;
            seen.farClip = camera->farClipPlane;
            if (!(seen == module->camera())) {
                module->SetCamera(seen);
            }
        }
    }
}

void RenderModule::Render() {
    // The run's level (the player's choice) wins over one set on the module when it changes.
    if (const int level = QualitySettings::GetQualityLevel(); level != m_followedQualityLevel) {
        m_followedQualityLevel = level;
        SetQualityLevel(level);
    }
    const glm::ivec2 size = ScreenSize();
    if (!m_buildsFrames && !m_screenshotFile) {
        m_ui.clear();
        if (m_uiSource) {
            m_uiSource(size, m_ui);
        }
        return;
    }
    FollowActiveTerrain();
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    SceneUniforms scene;
    scene.look = m_settings;
    scene.seconds = Time::time();
    // Thick enough at the draw distance that nothing pops into view out of clear air.
    scene.look.fogDensity =
        std::max(m_settings.fogDensity, kFogAtDrawDistance / m_quality.drawDistance);
    Camera* camera = Camera::main();
    if (camera) {
        scene.view = camera->ViewMatrix();
        scene.projection = camera->ProjectionMatrix(aspect);
        scene.eye = camera->transform().position();
    } else {
        // No camera: a level look at the horizon, so the sky still shows.
        scene.eye = glm::vec3(0, 2, 0);
        scene.view = glm::lookAt(scene.eye, glm::vec3(0, 2, 1), glm::vec3(0, 1, 0));
        scene.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    }
    m_eye = scene.eye;
    const bool shadows = m_quality.shadowMapSize > 0;
    const glm::vec3 forward = -glm::vec3(glm::inverse(scene.view)[2]);
    const glm::vec3 focus = scene.eye + forward * (m_settings.shadowDistance * 0.5f);
    scene.lightViewProjection = LightViewProjection(m_settings, focus);
    scene.shadows = shadows;

    m_builder.Begin(scene.projection * scene.view, scene.eye, m_quality.drawDistance,
                    shadows ? m_settings.shadowDistance : 0.0f);
    if (m_terrainMesh >= 0 && m_terrain) {
        DrawItem ground;
        ground.mesh = m_terrainMesh;
        ground.centre =
            m_terrain->origin + glm::vec3(m_terrain->size.x / 2, 0, m_terrain->size.y / 2);
        // The ground is always in view, however far its centre.
        ground.radius = glm::length(m_terrain->size) + m_quality.drawDistance;
        ground.castsShadow = false;
        m_builder.Add(ground);
        if (m_waterMesh >= 0) {
            ground.mesh = m_waterMesh;
            ground.instance.tint = glm::vec4(m_settings.waterColour, m_settings.waterOpacity);
            m_builder.Add(ground);
        }
    }
    const auto props =
        static_cast<std::size_t>(static_cast<float>(m_props.size()) * m_quality.scatterDensity);
    for (std::size_t i = 0; i < props; ++i) {
        m_builder.Add(m_props[i]);
    }
    m_bones.clear();
    m_renderers.ForEach([&](MeshRenderer& r) {
        if (r.meshSlot < 0 || r.meshGeneration != m_generation || r.resolvedMesh != r.mesh) {
            r.meshSlot = ResolveMesh(r.mesh);
            r.meshGeneration = m_generation;
            r.resolvedMesh = r.mesh;
        }
        if (r.meshSlot < 0) {
            return;
        }
        const auto slot = static_cast<std::size_t>(r.meshSlot);
        const Transform& t = r.transform();
        DrawItem item;
        item.mesh = r.meshSlot;
        item.instance.model = t.localToWorldMatrix();
        item.instance.tint = r.tint;
        const glm::vec3 scale = t.lossyScale();
        item.centre = glm::vec3(item.instance.model * glm::vec4(m_meshCentre[slot], 1.0f));
        item.radius = m_meshRadius[slot] * std::max({scale.x, scale.y, scale.z});
        item.castsShadow = r.castShadows;
        const SkinnedModel* skinned = slot < m_skinned.size() ? m_skinned[slot].get() : nullptr;
        if (skinned == nullptr) {
            m_builder.Add(item);
            return;
        }
        const std::size_t first = m_bones.size();
        const std::size_t count = skinned->skeleton.size();
        if (r.bones.size() == count) {
            m_bones.insert(m_bones.end(), r.bones.begin(), r.bones.end());
        } else {
            m_restPalette.resize(count, glm::mat4(1.0f));
            m_bones.insert(m_bones.end(), m_restPalette.begin(),
                           m_restPalette.begin() + static_cast<std::ptrdiff_t>(count));
        }
        const int coats = std::max(1, static_cast<int>(skinned->coats.size()));
        item.instance.pose = {static_cast<float>(first),
                              static_cast<float>(std::abs(r.variant) % coats), 0.0f, 0.0f};
        if (!m_builder.Add(item)) {
            m_bones.resize(first);
        }
    });
    const FramePlan& plan = m_builder.Finish();

    m_device->BeginFrame(FrameTarget{size, m_quality.msaaSamples, m_quality.shadowMapSize});
    m_device->UploadInstances(plan.instances);
    m_device->UploadBones(m_bones);
    if (shadows) {
        m_device->BeginShadowPass(scene);
        for (const DrawBatch& batch : plan.shadow) {
            m_device->Draw(batch);
        }
    }
    m_device->BeginScenePass(scene);
    m_device->DrawSky();
    const DrawBatch* water = nullptr;
    for (const DrawBatch& batch : plan.scene) {
        if (batch.mesh == m_waterMesh) {
            water = &batch;  // over everything under it, so last
        } else {
            m_device->Draw(batch);
        }
    }
    if (water != nullptr) {
        m_device->DrawWater(*water);
    }
    m_device->DrawParticles(m_particles.Instances());
    m_ui.clear();
    if (m_uiSource) {
        m_uiSource(size, m_ui);
    }
    if (m_glyphs.dirty()) {
        m_device->UpdateTexture(m_glyphTexture, m_glyphs.size(), m_glyphs.pixels());
        m_glyphs.MarkUploaded();
    }
    m_device->DrawUi(m_ui);
    m_device->EndFrame();
    m_stats = FrameStats{m_device->drawCalls(), plan.instances.size(), plan.culled,
                         m_device->storesMade() - m_storesBefore};
    m_storesBefore = m_device->storesMade();

    if (m_screenshotFile) {
        std::vector<std::uint8_t> rgba;
        if (!m_device->ReadPixels(size, rgba)) {
            Debug::LogError("Cannot save a screenshot: this run draws nothing to read back");
            m_screenshotWritten = false;
        } else {
            m_screenshotWritten = WritePng(*m_screenshotFile, size, rgba);
        }
        m_screenshotFile.reset();
    }
}

void RenderModule::SceneUnloaded() {
    SetAtmosphere(Atmosphere{});
    m_particles.Clear();
    m_particles.SetGround({});
    m_terrain.reset();
    m_followedTerrain = nullptr;
    ReleaseScenery();
}

}  // namespace engine::render
