#pragma once
// A render device that draws nothing and keeps every picture it is given, by texture number,
// so tests can look at what the UI would sample. A released texture's picture is gone.

#include <map>

#include "engine/render/render_device.h"
#include "engine/render/sprite_painter.h"

namespace testing_support {

class PictureKeeper final : public engine::render::RenderDevice {
public:
    std::map<int, engine::render::Picture> pictures;
    int made = 0;  // textures created

    int CreateMesh(const engine::render::MeshData&) override { return 0; }
    bool readsMeshData() const override { return false; }
    void ReleaseMesh(int) override {}
    int CreateTexture(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) override {
        pictures[++made] = engine::render::Picture{size, rgba};
        return made;
    }
    void UpdateTexture(int texture, glm::ivec2 size,
                       const std::vector<std::uint8_t>& rgba) override {
        pictures[texture] = engine::render::Picture{size, rgba};
    }
    void ReleaseTexture(int texture) override { pictures.erase(texture); }
    void BeginFrame(const engine::render::FrameTarget&) override {}
    void UploadInstances(std::span<const engine::render::InstanceData>) override {}
    void BeginShadowPass(const engine::render::SceneUniforms&) override {}
    void BeginScenePass(const engine::render::SceneUniforms&) override {}
    void DrawSky() override {}
    void Draw(const engine::render::DrawBatch&) override {}
    void DrawWater(const engine::render::DrawBatch&) override {}
    void DrawParticles(std::span<const engine::render::ParticleInstance>) override {}
    void DrawUi(std::span<const engine::render::UiQuad>) override {}
    void EndFrame() override {}
    bool ReadPixels(glm::ivec2, std::vector<std::uint8_t>&) override { return false; }
};

}  // namespace testing_support
