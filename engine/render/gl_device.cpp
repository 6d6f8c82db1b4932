// The GL device, for OpenGL 3.3 core and for OpenGL ES 3.0 alike: everything it uses is in
// both (no base-instance draws, no geometry shaders, no polygon modes, no desktop-only
// formats), so the dialect (gl_dialect_local.h) changes the shader header and the context,
// not the device.

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_dialect_local.h"
#include "engine/render/gl_msaa_target_local.h"
#include "engine/render/gl_particles.h"
#include "engine/render/gl_program_local.h"
#include "engine/render/gl_skinning.h"
#include "engine/render/gl_sky.h"
#include "engine/render/gl_water.h"
#include "engine/render/render_device.h"

namespace engine::render {

const GlDialect kDesktopGl33{.context = {.embedded = false, .major = 3, .minor = 3},
                             .shaderHeader = "#version 330 core\n"};

namespace {

// Frames handed to the driver and not drawn yet, at most: the CPU builds one while the GPU
// draws the other. The swap cannot be trusted to hold the game back: in a window nobody sees
// (SDL's offscreen driver), with vsync off or on a driver that queues swaps it returns at
// once, and every frame the game runs ahead is kept by the driver (mesa's llvmpipe held
// 2.3 GB of queued frames after 3,000 menu frames).
constexpr std::size_t kFramesInFlight = 2;
static_assert(GlParticles::kSlots == kFramesInFlight);
// One wait on a frame's fence; waiting goes on until it is drawn or the wait fails.
constexpr GLuint64 kFenceWaitNanoseconds = 100'000'000;

constexpr const char* kPose = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
// What the world does to the vertex (mesh_data.h): the Surface, how easily it bends, the height
// it bends from, how low it lies.
layout(location = 3) in vec4 aSurface;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iTint;
mat4 model() { return mat4(iModel0, iModel1, iModel2, iModel3); }
)";

constexpr const char* kSceneVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uLight;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColour;
out float vOpacity;
out vec4 vLight;
out vec2 vGround;
void main() {
    vec3 p = aPosition;
    vec3 n = aNormal;
    vec4 world = model() * vec4(p, 1.0);
    world.xyz = swayed(world.xyz, p);
    vWorld = world.xyz;
    vGround = int(aSurface.x + 0.5) == 2 ? vec2(aSurface.w, 1.0) : vec2(0.0);
    vNormal = mat3(model()) * n;
    vColour = aColour * iTint.rgb;
    vOpacity = iTint.a;
    vLight = uLight * world;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColour;
in float vOpacity;
in vec4 vLight;
in vec2 vGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec3 uEye;
uniform float uFogDensity;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, -uSunDirection), 0.0);
    float skyLight = 0.65 + 0.35 * n.y;
    vec3 colour = vColour * (uAmbient * skyLight + uSunColour * sun * lit(vLight));
    colour = wetted(colour, vWorld, n, vGround);
    float d = uFogDensity * length(vWorld - uEye);
    colour = mix(colour, uFogColour, clamp(1.0 - exp(-d * d), 0.0, 1.0));
    fragColour = vec4(colour, 1.0);
}
)";

constexpr const char* kShadowVertex = R"(
uniform mat4 uLight;
void main() {
    vec3 p = aPosition;
    gl_Position = uLight * vec4(swayed((model() * vec4(p, 1.0)).xyz, p), 1.0);
}
)";

// Empty because the shadow framebuffer has no colour attachment; depth is written without the
// shader's help.
constexpr const char* kShadowFragment = R"(
void main() {}
)";

// Maps pixels to clip space from the bottom left: on a screen 800 wide, x = 0 gives -1, 400 gives
// 0 and 800 gives 1. y is not flipped, so corners count upwards, as glScissor does.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vUv) * vColour; }
)";

// Puts each digit in front of the last: 1280 yields 0, 0 and then 5, so "500". The do loop runs
// once even for 0, which gives "0".
std::string Hex(unsigned value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    int skinned = -1;  // the model's number in GlSkinning, for a skinned slot
};

// A buffer rewritten every frame, which grows and never shrinks.
struct StreamBuffer {
    GLuint buffer = 0;
    GLsizeiptr capacity = 0;
};

// What one frame in flight writes: its own instance and UI vertex stores, written again only
// once the frame that last used them is drawn (so the driver neither waits nor keeps a copy
// of a store it is still reading), and the fence that tells.
struct FrameSlot {
    GLsync drawn = nullptr;
    StreamBuffer instances;
    StreamBuffer uiVertices;
    GLuint uiVao = 0;
};

class GlDevice final : public RenderDevice {
public:
    explicit GlDevice(const GlDialect& dialect) : m_dialect(dialect) {}
    ~GlDevice() override {
        for (auto& m : m_meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
        for (FrameSlot& frame : m_frames) {
            glDeleteSync(frame.drawn);
            glDeleteBuffers(1, &frame.instances.buffer);
            glDeleteBuffers(1, &frame.uiVertices.buffer);
            glDeleteVertexArrays(1, &frame.uiVao);
        }
        glDeleteVertexArrays(1, &m_emptyVao);
        for (const GpuTexture& t : m_textures) {
            glDeleteTextures(1, &t.texture);
        }
        DropShadowMap();
        for (GLuint p : {m_scene, m_shadow, m_ui}) {
            glDeleteProgram(p);
        }
    }

    bool Init(std::string* error) {
        // Every program's sources start with the dialect's header.
        const char* const kHeader = m_dialect.shaderHeader;
        m_scene = gl_program::Link({kHeader, kPose, gl_program::kWindSway, kSceneVertex},
                                   {kHeader, gl_program::kShadowLookup, gl_program::kValueNoise,
                                    gl_program::kWetGround, kSceneFragment},
                                   error);
        m_shadow = m_scene
                       ? gl_program::Link({kHeader, kPose, gl_program::kWindSway, kShadowVertex},
                                          {kHeader, kShadowFragment}, error)
                       : 0;
        m_ui = m_shadow ? gl_program::Link({kHeader, kUiVertex}, {kHeader, kUiFragment}, error) : 0;
        if (!m_ui || !m_skinning.Init(kHeader, error) || !m_sky.Init(kHeader, error) ||
            !m_water.Init(kHeader, kPose, error) || !m_particles.Init(kHeader, error)) {
            return false;
        }
        glGenVertexArrays(1, &m_emptyVao);
        for (FrameSlot& frame : m_frames) {
            glGenBuffers(1, &frame.instances.buffer);
            glGenBuffers(1, &frame.uiVertices.buffer);
            glGenVertexArrays(1, &frame.uiVao);
            glBindVertexArray(frame.uiVao);
            glBindBuffer(GL_ARRAY_BUFFER, frame.uiVertices.buffer);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                  gl_program::Offset(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                  gl_program::Offset(offsetof(UiVertex, uv)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                  gl_program::Offset(offsetof(UiVertex, colour)));
        }
        glBindVertexArray(0);
        const std::vector<std::uint8_t> white(4, 255);
        m_textures.push_back(MakeTexture({1, 1}, white));
        glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
        return true;
    }

    void ReleaseMesh(int mesh) override {
        if (mesh < 0 || static_cast<std::size_t>(mesh) >= m_meshes.size()) {
            return;
        }
        GpuMesh& gpu = m_meshes[static_cast<std::size_t>(mesh)];
        m_skinning.Release(gpu.skinned);
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
        gpu = GpuMesh{};
        m_freeMeshes.push_back(mesh);
    }

    int CreateMesh(const MeshData& mesh) override {
        GpuMesh gpu;
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        ++m_storesMade;
        const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  gl_program::Offset(offset));
        };
        attribute(0, 3, offsetof(MeshVertex, position));
        attribute(1, 3, offsetof(MeshVertex, normal));
        attribute(2, 3, offsetof(MeshVertex, colour));
        static_assert(offsetof(MeshVertex, hollow) ==
                      offsetof(MeshVertex, surface) + 3 * sizeof(float));
        attribute(3, 4, offsetof(MeshVertex, surface));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        ++m_storesMade;
        for (GLuint i = 5; i <= 10; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
        return Keep(gpu);
    }

    // The mesh's slot: a freed one when there is one.
    int Keep(const GpuMesh& gpu) {
        if (!m_freeMeshes.empty()) {
            const int slot = m_freeMeshes.back();
            m_freeMeshes.pop_back();
            m_meshes[static_cast<std::size_t>(slot)] = gpu;
            return slot;
        }
        m_meshes.push_back(gpu);
        return static_cast<int>(m_meshes.size()) - 1;
    }

    int CreateSkinnedMesh(const SkinnedModel& model) override {
        GpuMesh gpu;
        gpu.skinned = m_skinning.Create(model);
        return Keep(gpu);
    }

    void UploadBones(std::span<const glm::mat4> palette) override {
        m_skinning.UploadBones(palette);
    }

    int CreateTexture(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) override {
        m_textures.push_back(MakeTexture(size, rgba));
        return static_cast<int>(m_textures.size()) - 1;
    }

    void UpdateTexture(int texture, glm::ivec2 size,
                       const std::vector<std::uint8_t>& rgba) override {
        if (texture <= 0 || static_cast<std::size_t>(texture) >= m_textures.size()) {
            return;
        }
        GpuTexture& gpu = m_textures[static_cast<std::size_t>(texture)];
        if (gpu.size != size) {
            glDeleteTextures(1, &gpu.texture);
            gpu = MakeTexture(size, rgba);
            return;
        }
        // Same size: the pixels go into the store there is (the glyph atlas changes often).
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba.data());
    }

    void ReleaseTexture(int texture) override {
        if (texture <= 0 || static_cast<std::size_t>(texture) >= m_textures.size()) {
            return;
        }
        GpuTexture& gpu = m_textures[static_cast<std::size_t>(texture)];
        glDeleteTextures(1, &gpu.texture);
        gpu = GpuTexture{};
    }

    void BeginFrame(const FrameTarget& target) override {
        m_frame = (m_frame + 1) % kFramesInFlight;
        WaitUntilDrawn(m_frames[m_frame]);
        m_drawCalls = 0;
        m_target = target;
        m_target.msaaSamples = std::min(target.msaaSamples, m_maxSamples);
        EnsureTarget();
        if (m_target.shadowMapSize > 0) {
            EnsureShadowMap(m_target.shadowMapSize);
        }
    }

    void UploadInstances(std::span<const InstanceData> instances) override {
        Write(m_frames[m_frame].instances, instances.data(),
              static_cast<GLsizeiptr>(instances.size_bytes()));
    }

    void BeginShadowPass(const SceneUniforms& u) override {
        const glm::mat4& lightViewProjection = u.lightViewProjection;
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
        glViewport(0, 0, m_shadowSize, m_shadowSize);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(m_shadow);
        glUniformMatrix4fv(glGetUniformLocation(m_shadow, "uLight"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        SetWind(m_shadow, u);
        m_skinning.BeginShadowPass(lightViewProjection);
        glUseProgram(m_shadow);
        m_program = m_shadow;
    }

    void BeginScenePass(const SceneUniforms& u) override {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, m_msaa.framebuffer());
        glViewport(0, 0, m_target.size.x, m_target.size.y);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(u.look.skyHorizon.r, u.look.skyHorizon.g, u.look.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_uniforms = u;

        const glm::mat4 viewProjection = u.projection * u.view;
        glUseProgram(m_scene);
        const auto at = [&](const char* name) { return glGetUniformLocation(m_scene, name); };
        glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(at("uLight"), 1, GL_FALSE, glm::value_ptr(u.lightViewProjection));
        const glm::vec3 sun = glm::normalize(u.look.sunDirection);
        glUniform3fv(at("uSunDirection"), 1, glm::value_ptr(sun));
        glUniform3fv(at("uSunColour"), 1, glm::value_ptr(u.look.sunColour));
        glUniform3fv(at("uAmbient"), 1, glm::value_ptr(u.look.ambient));
        glUniform3fv(at("uFogColour"), 1, glm::value_ptr(u.look.skyHorizon));
        glUniform3fv(at("uEye"), 1, glm::value_ptr(u.eye));
        glUniform1f(at("uFogDensity"), u.look.fogDensity);
        glUniform1f(at("uWetness"), u.look.wetness);
        glUniform3fv(at("uPuddleSky"), 1,
                     glm::value_ptr(glm::mix(u.look.skyHorizon, u.look.skyTop, 0.4f)));
        SetWind(m_scene, u);
        const bool shadows = u.shadows && m_shadowTexture != 0 && m_target.shadowMapSize > 0;
        glUniform1i(at("uShadows"), shadows ? 1 : 0);
        glUniform1f(at("uShadowTexel"),
                    m_shadowSize > 0 ? 1.0f / static_cast<float>(m_shadowSize) : 0.0f);
        glUniform1i(at("uShadowMap"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadows ? m_shadowTexture : 0);
        m_skinning.BeginScenePass(u, shadows ? m_shadowTexture : 0, m_shadowSize);
        glUseProgram(m_scene);
        m_program = m_scene;
    }

    void DrawSky() override {
        m_sky.Draw(m_uniforms);
        glUseProgram(m_scene);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        ++m_drawCalls;
    }

    void Draw(const DrawBatch& batch) override {
        if (batch.mesh < 0 || static_cast<std::size_t>(batch.mesh) >= m_meshes.size() ||
            batch.count == 0) {
            return;
        }
        const GpuMesh& mesh = m_meshes[static_cast<std::size_t>(batch.mesh)];
        if (mesh.skinned >= 0) {
            m_skinning.Draw(mesh.skinned, m_frames[m_frame].instances.buffer, batch,
                            m_program == m_shadow, m_program);
            ++m_drawCalls;
            return;
        }
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_frames[m_frame].instances.buffer);
        gl_program::PointInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++m_drawCalls;
    }

    void DrawWater(const DrawBatch& batch) override {
        if (batch.mesh < 0 || static_cast<std::size_t>(batch.mesh) >= m_meshes.size()) {
            return;
        }
        m_water.Begin(m_uniforms);
        const GpuMesh& mesh = m_meshes[static_cast<std::size_t>(batch.mesh)];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_frames[m_frame].instances.buffer);
        gl_program::PointInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        m_water.End();
        glUseProgram(m_scene);
        ++m_drawCalls;
    }

    void DrawParticles(std::span<const ParticleInstance> particles) override {
        if (particles.empty()) {
            return;
        }
        if (m_particles.Draw(m_uniforms, particles, m_frame)) {
            ++m_storesMade;
        }
        glUseProgram(m_scene);
        ++m_drawCalls;
    }

    void DrawUi(std::span<const UiQuad> quads) override {
        if (quads.empty()) {
            return;
        }
        m_uiVertices.clear();
        for (const UiQuad& q : quads) {
            const glm::vec2 uv[4] = {
                q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
            const auto corner = [&](int i) {
                return UiVertex{q.corners[static_cast<std::size_t>(i)], uv[i], q.colour};
            };
            m_uiVertices.insert(m_uiVertices.end(),
                                {corner(0), corner(1), corner(2), corner(0), corner(2), corner(3)});
        }
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m_ui);
        glUniform2f(glGetUniformLocation(m_ui, "uScreen"), static_cast<float>(m_target.size.x),
                    static_cast<float>(m_target.size.y));
        glUniform1i(glGetUniformLocation(m_ui, "uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        FrameSlot& frame = m_frames[m_frame];
        glBindVertexArray(frame.uiVao);
        Write(frame.uiVertices, m_uiVertices.data(),
              static_cast<GLsizeiptr>(m_uiVertices.size() * sizeof(UiVertex)));
        std::size_t first = 0;
        for (std::size_t i = 1; i <= quads.size(); ++i) {
            if (i < quads.size() && SameUiBatch(quads[first], quads[i])) {
                continue;
            }
            const UiQuad& q = quads[first];
            const auto texture = static_cast<std::size_t>(q.texture);
            glBindTexture(GL_TEXTURE_2D,
                          m_textures[texture < m_textures.size() ? texture : 0].texture);
            if (q.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(q.clip.x), static_cast<GLint>(q.clip.y),
                          static_cast<GLsizei>(std::max(0.0f, q.clip.z - q.clip.x)),
                          static_cast<GLsizei>(std::max(0.0f, q.clip.w - q.clip.y)));
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6),
                         static_cast<GLsizei>((i - first) * 6));
            glDisable(GL_SCISSOR_TEST);
            ++m_drawCalls;
            first = i;
        }
        glDisable(GL_BLEND);
    }

    void EndFrame() override {
        glBindVertexArray(0);
        m_msaa.Present();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_frames[m_frame].drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Once: a driver that refuses a call would otherwise fill the log every frame.
        if (const GLenum fault = glGetError(); fault != GL_NO_ERROR && !m_reportedFault) {
            m_reportedFault = true;
            Debug::LogWarning("The graphics driver reported error 0x" + Hex(fault) +
                              " while drawing; the picture may be incomplete");
        }
    }

    // Copies the default framebuffer into rgba, top row first. A multisampled frame arrives there
    // in EndFrame, so call this after it and before the buffers are swapped. On a GL error it
    // returns false and leaves rgba untouched.
    bool ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) override {
        const auto row = static_cast<std::size_t>(size.x) * 4;
        std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size.y));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        if (glGetError() != GL_NO_ERROR) {
            return false;
        }
        rgba.resize(bottomUp.size());
        for (int y = 0; y < size.y; ++y) {
            // GL's first row is the bottom one: with three rows, row 0 takes 2, row 1 takes 1 and
            // row 2 takes 0.
            std::copy_n(
                bottomUp.begin() +
                    static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size.y - 1 - y)),
                row, rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
        }
        return true;
    }

private:
    // Init describes this layout to GL and reads the position at offset 0, so that field must stay
    // first.
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 colour;
    };

    struct GpuTexture {
        GLuint texture = 0;
        glm::ivec2 size{0};
    };

    GpuTexture MakeTexture(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows come from the top; the quads' uv have v = 0 at the top too.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        ++m_storesMade;
        return {texture, size};
    }

    // Waits until the GPU has drawn the frame that last used `frame`, so its stores are free.
    static void WaitUntilDrawn(FrameSlot& frame) {
        if (frame.drawn == nullptr) {
            return;
        }
        // The flush hands over what was queued: a fence no flush has sent never signals.
        while (glClientWaitSync(frame.drawn, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNanoseconds) ==
               GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(frame.drawn);
        frame.drawn = nullptr;
    }

    // Into a stream buffer of the current frame. No frame in flight reads it any more, so it is
    // written in place without the driver checking (or copying) it; only a frame larger than
    // any before makes a new store.
    void Write(StreamBuffer& stream, const void* data, GLsizeiptr bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
        if (bytes > stream.capacity) {
            stream.capacity = std::max(bytes, stream.capacity * 2);
            glBufferData(GL_ARRAY_BUFFER, stream.capacity, nullptr, GL_STREAM_DRAW);
            ++m_storesMade;
        }
        if (bytes == 0) {
            return;
        }
        void* at = glMapBufferRange(
            GL_ARRAY_BUFFER, 0, bytes,
            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (at == nullptr) {
            // A driver that cannot map it now still takes a copy.
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
            return;
        }
        std::memcpy(at, data, static_cast<std::size_t>(bytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }

    void EnsureTarget() {
        if (!m_msaa.Ensure(m_target.size, m_target.msaaSamples, m_dialect.resolveBeforeWindow,
                           &m_storesMade)) {
            Debug::LogWarning("Multisampling is not available here; drawing without it");
            m_maxSamples = 0;
        }
    }

    void EnsureShadowMap(int size) {
        if (m_shadowTexture != 0 && m_shadowSize == size) {
            return;
        }
        DropShadowMap();
        glGenTextures(1, &m_shadowTexture);
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        ++m_storesMade;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &m_shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture,
                               0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_shadowSize = size;
    }

    // The zeros left here make EnsureShadowMap build a new map and BeginScenePass go without
    // shadows.
    void DropShadowMap() {
        if (m_shadowTexture != 0) {
            glDeleteTextures(1, &m_shadowTexture);
            glDeleteFramebuffers(1, &m_shadowFbo);
        }
        m_shadowTexture = m_shadowFbo = 0;
        m_shadowSize = 0;
    }

    const GlDialect& m_dialect;
    GLuint m_scene = 0, m_shadow = 0, m_ui = 0, m_program = 0;
    std::array<FrameSlot, kFramesInFlight> m_frames;
    std::size_t m_frame = 0;  // the slot of the frame being built
    GLuint m_emptyVao = 0;
    std::vector<UiVertex> m_uiVertices;
    std::vector<GpuMesh> m_meshes;
    std::vector<int> m_freeMeshes;
    std::vector<GpuTexture> m_textures;  // [0] is plain white
    FrameTarget m_target;
    SceneUniforms m_uniforms;
    GLint m_maxSamples = 0;
    bool m_reportedFault = false;
    GlMsaaTarget m_msaa;
    GLuint m_shadowTexture = 0, m_shadowFbo = 0;
    int m_shadowSize = 0;
    GlSkinning m_skinning;
    GlSky m_sky;
    GlWater m_water;
    GlParticles m_particles;

    static void SetWind(GLuint program, const SceneUniforms& u) {
        glUniform3f(glGetUniformLocation(program, "uWind"), u.look.wind.x, u.look.wind.y,
                    u.look.windStrength);
        glUniform1f(glGetUniformLocation(program, "uTime"), u.seconds);
    }
};

}  // namespace

std::unique_ptr<RenderDevice> CreateGlDevice(const GlDialect& dialect, std::string* error) {
    const platform::GlContextVersion& needed = dialect.context;
    const int version = epoxy_gl_version();
    const bool embedded = !epoxy_is_desktop_gl();
    if (embedded != needed.embedded || version < needed.major * 10 + needed.minor) {
        const platform::GlContextVersion offered{embedded, version / 10, version % 10};
        *error = needed.Describe() + " is needed, this system offers " + offered.Describe();
        return nullptr;
    }
    auto device = std::make_unique<GlDevice>(dialect);
    if (!device->Init(error)) {
        return nullptr;
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Debug::Log("Drawing with " + std::string(name ? name : "?") + " | " +
               std::string(renderer ? renderer : "?"));
    return device;
}

}  // namespace engine::render
