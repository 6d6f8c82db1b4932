#pragma once
// The renderer's only way to the GPU: a small device interface, so that the
// frame is built the same way for OpenGL, for a GLES port, and for the null
// device that headless runs, tests and benchmarks use. Call order per frame:
// BeginFrame, (shadow pass), scene pass, UI, EndFrame, then optionally
// ReadPixels.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/render_settings.h"

namespace engine::render {

// Per-instance data of instanced draws, laid out as the vertex stream takes it.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    glm::vec4 pose{0.0f};  // phase, stride, fallen, lift (see Pose)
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
};

// A solid or textured quad of the UI, in pixels with the origin at the bottom left.
struct UiQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec4 colour{1.0f};
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The mesh's slot for draws; meshes live as long as the device.
    virtual int CreateMesh(const MeshData& mesh) = 0;
    virtual void BeginFrame(const FrameTarget& target) = 0;
    // The whole frame's instances, once, before the first draw that uses them.
    virtual void UploadInstances(std::span<const InstanceData> instances) = 0;
    virtual void BeginShadowPass(const glm::mat4& lightViewProjection) = 0;
    virtual void BeginScenePass(const SceneUniforms& uniforms) = 0;
    virtual void DrawSky() = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    virtual void DrawUi(std::span<const UiQuad> quads) = 0;
    virtual void EndFrame() = 0;
    // The frame just ended, RGBA rows from the top; false when there is none to read.
    virtual bool ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) = 0;

    int drawCalls() const { return m_drawCalls; }  // in the current (or last) frame

protected:
    int m_drawCalls = 0;
};

// Counts what it is asked to draw and draws nothing.
std::unique_ptr<RenderDevice> CreateNullDevice();
// Needs the window's GL 3.3 context current on this thread; null with *error otherwise.
std::unique_ptr<RenderDevice> CreateGlDevice(std::string* error);

}  // namespace engine::render
