#include "engine/render/render_device.h"

namespace engine::render {
namespace {

// Stores are counted as a GPU device makes them (a mesh's vertices and indices, a texture, a
// texture given another size), so that what a frame asks for shows headless too.
class NullDevice final : public RenderDevice {
public:
    int CreateMesh(const MeshData&) override {
        m_storesMade += 2;
        if (!m_free.empty()) {
            const int slot = m_free.back();
            m_free.pop_back();
            return slot;
        }
        return m_meshes++;
    }
    bool readsMeshData() const override { return false; }
    void ReleaseMesh(int mesh) override { m_free.push_back(mesh); }
    int CreateTexture(glm::ivec2 size, const std::vector<std::uint8_t>&) override {
        ++m_storesMade;
        m_textureSizes.push_back(size);
        return static_cast<int>(m_textureSizes.size());
    }
    void UpdateTexture(int texture, glm::ivec2 size, const std::vector<std::uint8_t>&) override {
        if (texture <= 0 || static_cast<std::size_t>(texture) > m_textureSizes.size()) {
            return;
        }
        glm::ivec2& stored = m_textureSizes[static_cast<std::size_t>(texture) - 1];
        if (stored != size) {
            stored = size;
            ++m_storesMade;
        }
    }
    void ReleaseTexture(int texture) override {
        if (texture > 0 && static_cast<std::size_t>(texture) <= m_textureSizes.size()) {
            m_textureSizes[static_cast<std::size_t>(texture) - 1] = glm::ivec2(0);
        }
    }
    void BeginFrame(const FrameTarget&) override { m_drawCalls = 0; }
    void UploadInstances(std::span<const InstanceData>) override {}
    void BeginShadowPass(const SceneUniforms&) override {}
    void BeginScenePass(const SceneUniforms&) override {}
    void DrawSky() override { ++m_drawCalls; }
    void Draw(const DrawBatch&) override { ++m_drawCalls; }
    void DrawWater(const DrawBatch&) override { ++m_drawCalls; }
    void DrawParticles(std::span<const ParticleInstance> particles) override {
        m_drawCalls += particles.empty() ? 0 : 1;
    }
    void DrawUi(std::span<const UiQuad> quads) override {
        for (std::size_t i = 0; i < quads.size(); ++i) {
            if (i == 0 || !SameUiBatch(quads[i - 1], quads[i])) {
                ++m_drawCalls;
            }
        }
    }
    void EndFrame() override {}
    bool ReadPixels(glm::ivec2, std::vector<std::uint8_t>&) override { return false; }

private:
    int m_meshes = 0;
    std::vector<int> m_free;
    std::vector<glm::ivec2> m_textureSizes;  // by texture number less one
};

}  // namespace

bool SameUiBatch(const UiQuad& a, const UiQuad& b) {
    // Clip rectangles matter only when both quads are clipped; otherwise a leftover value would
    // split the batch.
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

std::unique_ptr<RenderDevice> CreateNullDevice() {
    return std::make_unique<NullDevice>();
}

}  // namespace engine::render
