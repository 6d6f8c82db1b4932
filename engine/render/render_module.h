#pragma once
// The render module: each frame it draws the scene through the main camera —
// sky, terrain, water, scattered props and every MeshRenderer, instanced by
// model — then the UI quads on top, through a RenderDevice (OpenGL in a
// window, the null device headless). Models are built on first use by the
// mesh source, which the game provides (the engine knows no animals).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/module.h"
#include "engine/render/atmosphere.h"
#include "engine/render/frame_builder.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/particles.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/scenery.h"
#include "engine/render/sprite_painter.h"

namespace engine::render {

class Camera;
class MeshRenderer;

struct FrameStats {
    int drawCalls = 0;
    std::size_t instances = 0;
    std::size_t culled = 0;
    // Stores the device had the driver make since the frame before (a model or picture seen
    // for the first time, a stream buffer outgrown): none in a frame like the one before.
    std::uint64_t gpuStores = 0;
};

class RenderModule : public Module {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Render;
    // The model of a name ("models/zebra"), or nullopt when there is none.
    using MeshSource = std::function<std::optional<MeshData>(std::string_view name)>;
    // The skinned model of a name, or null; `painted`: with its coats (a device that draws).
    using SkinnedSource =
        std::function<std::shared_ptr<const SkinnedModel>(std::string_view name, bool painted)>;
    // Appends this frame's UI quads, drawn over the scene in the given order.
    using UiSource = std::function<void(glm::ivec2 screenSize, std::vector<UiQuad>& quads)>;

    explicit RenderModule(std::unique_ptr<RenderDevice> device);
    ~RenderModule() override;

    void SetMeshSource(MeshSource source);
    // Tried before the mesh source.
    void SetSkinnedSource(SkinnedSource source);
    void SetUiSource(UiSource source);
    // Whether Render builds and draws frames (on by default): off in a run whose frames nobody
    // sees (headless, the null device), where it only hands the screen's size to the UI source.
    // A screenshot request builds its frame all the same (and fails, with nothing to read).
    void SetBuildsFrames(bool builds) { m_buildsFrames = builds; }
    bool buildsFrames() const { return m_buildsFrames; }
    // The scene's ground; it stays until the scene is unloaded or another is set.
    void SetTerrain(const TerrainSurface& terrain, std::uint64_t scatterSeed);
    // The active Terrain component (engine/terrain), when there is one, is drawn
    // instead, its layers looking as `looks` says; followed as it changes.
    void SetTerrainLooks(TerrainLayerLooks looks);
    const TerrainSurface* terrain() const;

    // Clamped to 0..2. The module follows engine::QualitySettings: a change of the run's level
    // there replaces this at the next frame.
    void SetQualityLevel(int level);
    int qualityLevel() const { return m_qualityLevel; }
    const RenderQuality& quality() const { return m_quality; }
    // The hour and the weather the world is drawn in; the look follows at once. A scene's end
    // brings back a clear noon.
    void SetAtmosphere(const Atmosphere& atmosphere);
    // A look of its own instead of the sky's (a studio's), until the next atmosphere.
    void SetLook(const RenderSettings& look);
    const Atmosphere& atmosphere() const { return m_atmosphere; }
    const RenderSettings& settings() const { return m_settings; }
    // The world's specks; the quality level sets their budget. The field keeps rain falling
    // about the camera while the atmosphere has rain.
    ParticleField& particles() { return m_particles; }

    // Writes the next rendered frame to a PNG file. Headless (null device),
    // nothing can be read back and the result is a failure.
    void RequestScreenshot(std::filesystem::path file);
    // Of the last request: nullopt while pending, then whether the file was written.
    std::optional<bool> screenshotWritten() const { return m_screenshotWritten; }

    // Pictures the UI samples, by name (a sprite's texture name); a name given
    // again replaces the picture. With `repaint`, the picture is one the game can
    // paint again (a generated sprite, a map's picture): a low-memory warning
    // drops its store, and it is painted again when it is next looked up.
    // The texture number for UI quads, 0 when unknown.
    int AddTexture(const std::string& name, const Picture& picture,
                   std::function<Picture()> repaint = {});
    int FindTexture(std::string_view name);

    // Text for the UI: quads of glyphs sample glyphTexture() where the atlas put them.
    GlyphAtlas& glyphs() { return m_glyphs; }
    int glyphTexture() const { return m_glyphTexture; }

    const FrameStats& lastFrame() const { return m_stats; }
    std::size_t scatteredProps() const { return m_props.size(); }

    ComponentRegistry<Camera>& cameras() { return m_cameras; }
    ComponentRegistry<MeshRenderer>& renderers() { return m_renderers; }

    // The mesh slot of a model, built on first use; -1 when the source has none.
    int ResolveMesh(std::string_view name);
    // The skinned model behind a name (built on first use), or null when it is none.
    std::shared_ptr<const SkinnedModel> SkinnedModelOf(std::string_view name);

    // Hands the main camera to the UI, for the world-space canvases.
    void AfterUpdate() override;
    void Render() override;
    void SceneUnloaded() override;
    // Drops the stores of the pictures that can be painted again.
    void LowMemory() override;

private:
    void BuildScenery();
    void FollowActiveTerrain();
    void ReleaseScenery();

    std::unique_ptr<RenderDevice> m_device;
    MeshSource m_meshSource;
    SkinnedSource m_skinnedSource;
    std::vector<std::shared_ptr<const SkinnedModel>> m_skinned;  // by slot; null: not skinned
    std::vector<glm::mat4> m_bones;                              // this frame's
    std::vector<glm::mat4> m_restPalette;                        // identities, for the rest pose
    UiSource m_uiSource;
    bool m_buildsFrames = true;
    std::unordered_map<std::string, int> m_meshes;  // name -> slot (-1: the source had none)
    std::vector<glm::vec3> m_meshCentre;            // by slot: bounding sphere in model space
    std::vector<float> m_meshRadius;
    int m_generation = 0;  // changes when the mesh names stop meaning the same slots

    std::optional<TerrainSurface> m_terrain;
    TerrainLayerLooks m_terrainLooks;
    const void* m_followedTerrain = nullptr;  // the TerrainData drawn, when following one
    std::uint64_t m_scatterSeed = 0;
    int m_terrainMesh = -1;
    int m_waterMesh = -1;
    std::vector<DrawItem> m_props;  // in random order, so any prefix is an even thinning

    Atmosphere m_atmosphere;
    RenderSettings m_settings;
    ParticleField m_particles;
    glm::vec3 m_eye{0.0f};  // the camera's, at the last frame drawn
    RenderQuality m_quality;
    int m_qualityLevel = 0;
    int m_followedQualityLevel = 0;  // engine::QualitySettings' level last applied

    ComponentRegistry<Camera> m_cameras;
    ComponentRegistry<MeshRenderer> m_renderers;
    FrameBuilder m_builder;
    std::vector<UiQuad> m_ui;
    GlyphAtlas m_glyphs;
    std::unordered_map<std::string, int> m_textures;
    struct Repaintable {
        std::function<Picture()> paint;
        bool dropped = false;
    };
    std::unordered_map<std::string, Repaintable> m_repaintable;  // by texture name
    int m_glyphTexture = 0;
    FrameStats m_stats;
    std::uint64_t m_storesBefore = 0;  // the device's count at the end of the last frame

    std::optional<std::filesystem::path> m_screenshotFile;
    std::optional<bool> m_screenshotWritten;
};

// RGBA rows from the top; atomically written. False after an error line.
bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgba);

}  // namespace engine::render
