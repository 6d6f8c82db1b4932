#pragma once
// The renderer's only way to the GPU: a small device interface, so that the
// frame is built the same way for OpenGL, for a GLES port, and for the null
// device that headless runs, tests and benchmarks use. Call order per frame:
// BeginFrame, (shadow pass), scene pass, UI, EndFrame, then optionally
// ReadPixels. A GPU device's BeginFrame waits until the frame before last is
// drawn, so the driver never holds more than two frames.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/particles.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_model.h"

namespace engine::render {

// Per-instance data of instanced draws, laid out as the vertex stream takes it.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    // for a skinned model: its first bone in the frame's bones, and its coat variant
    glm::vec4 pose{0.0f};
};

// A run of instances of one mesh within the frame's instance array.
struct DrawBatch {
    int mesh = -1;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct FrameTarget {
    glm::ivec2 size{1, 1};  // pixels
    int msaaSamples = 0;
    int shadowMapSize = 0;  // 0: no shadow pass this frame
};

struct SceneUniforms {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 lightViewProjection{1.0f};
    glm::vec3 eye{0.0f};
    bool shadows = false;
    RenderSettings look;
    float seconds = 0.0f;  // game time: what moves by itself (wind, ripples, stars) follows it
};

// A quad of the UI in screen pixels with the origin at the bottom left. It
// samples `texture` between uvMin and uvMax (texture 0 is plain white) and is
// tinted by colour, alpha included; a clipped quad shows only inside clip
// (xMin, yMin, xMax, yMax). Consecutive quads that share texture and clip are
// drawn in one call.
struct UiQuad {
    std::array<glm::vec2, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 colour{1.0f};
    int texture = 0;
    bool clipped = false;
    glm::vec4 clip{0.0f};

    static UiQuad Rect(glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
        UiQuad q;
        q.corners = {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)};
        q.colour = colour;
        return q;
    }
};

// Consecutive quads that one draw call can take.
bool SameUiBatch(const UiQuad& a, const UiQuad& b);

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The mesh's slot for draws; meshes live as long as the device.
    virtual int CreateMesh(const MeshData& mesh) = 0;
    // False for a device that never reads vertices (the null device): a mesh
    // only the device would read (the ground, the water) need not be built for it.
    virtual bool readsMeshData() const { return true; }
    // A skinned model, in the same slots as meshes; draws of it read the instance's bones from
    // the frame's UploadBones. Without skinning of its own a device draws the rest pose.
    virtual int CreateSkinnedMesh(const SkinnedModel& model) {
        return CreateMesh(readsMeshData() ? model.RestMesh() : MeshData{});
    }
    // The frame's skinning matrices, once, before the first draw of a skinned model.
    virtual void UploadBones(std::span<const glm::mat4> palette) { (void)palette; }
    // Frees a mesh no batch names any more (a scene's terrain); its slot may be reused.
    virtual void ReleaseMesh(int mesh) = 0;
    // An RGBA texture (rows from the top) for UI quads, numbered from 1; texture
    // 0 is plain white. Updating replaces the whole picture and may resize it.
    virtual int CreateTexture(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) = 0;
    virtual void UpdateTexture(int texture, glm::ivec2 size,
                               const std::vector<std::uint8_t>& rgba) = 0;
    // Frees the texture's store; the number stays, and an update makes a store for it again.
    virtual void ReleaseTexture(int texture) = 0;
    virtual void BeginFrame(const FrameTarget& target) = 0;
    // The whole frame's instances, once, before the first draw that uses them.
    virtual void UploadInstances(std::span<const InstanceData> instances) = 0;
    // The casters are placed with the scene's uniforms (its light, its wind).
    virtual void BeginShadowPass(const SceneUniforms& uniforms) = 0;
    virtual void BeginScenePass(const SceneUniforms& uniforms) = 0;
    virtual void DrawSky() = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    // After every opaque batch: the water, see-through by the instances' tint alpha (its
    // colour and opacity where deep) and by the depth its vertex colour's red carries, and
    // hiding nothing drawn after it.
    virtual void DrawWater(const DrawBatch& batch) = 0;
    // After the water: the frame's specks, blended, hiding nothing.
    virtual void DrawParticles(std::span<const ParticleInstance> particles) = 0;
    // The frame's UI, once, over the scene.
    virtual void DrawUi(std::span<const UiQuad> quads) = 0;
    virtual void EndFrame() = 0;
    // The frame just ended, RGBA rows from the top; false when there is none to read.
    virtual bool ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) = 0;

    int drawCalls() const { return m_drawCalls; }  // in the current (or last) frame
    // Stores (buffers, textures, render buffers) the device has had the driver make or make
    // anew since it was created: a frame like the last one adds none.
    std::uint64_t storesMade() const { return m_storesMade; }

protected:
    int m_drawCalls = 0;
    std::uint64_t m_storesMade = 0;
};

// Counts what it is asked to draw and draws nothing. The devices that draw in a window are
// made by name (render_devices.h).
std::unique_ptr<RenderDevice> CreateNullDevice();

}  // namespace engine::render
