/*
 * A device that draws nothing but hands out mesh slots and texture numbers and counts draw calls.
 * The count restarts at BeginFrame, and UI quads are counted by runs through SameUiBatch, which is
 * visible outside so that batches can be judged by the same rule elsewhere.
 */
#include "engine/render/render_device.h"

namespace engine::render {
namespace {

class NullDevice final : public RenderDevice {
public:
    int CreateMesh(const MeshData&) override {
        // The slot released last is reused first; a new number is taken only when none is free.
        if (!m_free.empty()) {
            const int slot = m_free.back();
            m_free.pop_back();
            return slot;
        }
        return m_meshes++;
    }
    bool readsMeshData() const override { return false; }
    void ReleaseMesh(int mesh) override { m_free.push_back(mesh); }
    int CreateTexture(glm::ivec2, const std::vector<std::uint8_t>&) override {
        // Counts up before returning, since 0 is the plain white texture.
        return ++m_textures;
    }
    void UpdateTexture(int, glm::ivec2, const std::vector<std::uint8_t>&) override {}
    void BeginFrame(const FrameTarget&) override { m_drawCalls = 0; }
    void UploadInstances(std::span<const InstanceData>) override {}
    void BeginShadowPass(const glm::mat4&) override {}
    void BeginScenePass(const SceneUniforms&) override {}
    void DrawSky() override { ++m_drawCalls; }
    void Draw(const DrawBatch&) override { ++m_drawCalls; }
    void DrawBlended(const DrawBatch&) override { ++m_drawCalls; }
    void DrawUi(std::span<const UiQuad> quads) override {
        for (std::size_t i = 0; i < quads.size(); ++i) {
            // A run starts at the first quad and wherever a quad differs from the one before it:
            // textures 1, 1, 2, 1 make three calls.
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
    int m_textures = 0;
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
