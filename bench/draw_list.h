#pragma once
// One frame's draw list, as the render module hands it to the device, and the same list played
// straight into the device again: a minimal OpenGL program that draws what the game draws with
// the game's own shaders and stores, without the engine's frame (no scene walk, no culling, no
// batching, no bones, no UI layout). The window benchmark's ratio against it is what the
// engine adds per frame.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/render_device.h"

namespace bench_support {

class DrawListRecorder final : public engine::render::RenderDevice {
public:
    explicit DrawListRecorder(std::unique_ptr<engine::render::RenderDevice> device)
        : m_device(std::move(device)) {}

    // The next frame's calls are kept (the ones before are dropped).
    void RecordNextFrame() {
        m_calls.clear();
        m_recording = true;
    }
    // The kept frame, once more, into the device.
    void Replay() {
        for (const Call& call : m_calls) {
            call(*m_device);
        }
    }
    std::size_t calls() const { return m_calls.size(); }

    int CreateMesh(const engine::render::MeshData& mesh) override {
        return m_device->CreateMesh(mesh);
    }
    bool readsMeshData() const override { return m_device->readsMeshData(); }
    int CreateSkinnedMesh(const engine::render::SkinnedModel& model) override {
        return m_device->CreateSkinnedMesh(model);
    }
    void ReleaseMesh(int mesh) override { m_device->ReleaseMesh(mesh); }
    int CreateTexture(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) override {
        return m_device->CreateTexture(size, rgba);
    }
    void UpdateTexture(int texture, glm::ivec2 size,
                       const std::vector<std::uint8_t>& rgba) override {
        m_device->UpdateTexture(texture, size, rgba);
    }
    void ReleaseTexture(int texture) override { m_device->ReleaseTexture(texture); }
    bool ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) override {
        return m_device->ReadPixels(size, rgba);
    }

    void UploadBones(std::span<const glm::mat4> palette) override {
        m_device->UploadBones(palette);
        if (m_recording) {
            m_calls.emplace_back([bones = Copy(palette)](Device& d) { d.UploadBones(bones); });
        }
    }
    void BeginFrame(const engine::render::FrameTarget& target) override {
        m_device->BeginFrame(target);
        if (m_recording) {
            m_calls.emplace_back([target](Device& d) { d.BeginFrame(target); });
        }
    }
    void UploadInstances(std::span<const engine::render::InstanceData> instances) override {
        m_device->UploadInstances(instances);
        if (m_recording) {
            m_calls.emplace_back([list = Copy(instances)](Device& d) { d.UploadInstances(list); });
        }
    }
    void BeginShadowPass(const engine::render::SceneUniforms& u) override {
        m_device->BeginShadowPass(u);
        if (m_recording) {
            m_calls.emplace_back([u](Device& d) { d.BeginShadowPass(u); });
        }
    }
    void BeginScenePass(const engine::render::SceneUniforms& u) override {
        m_device->BeginScenePass(u);
        if (m_recording) {
            m_calls.emplace_back([u](Device& d) { d.BeginScenePass(u); });
        }
    }
    void DrawSky() override {
        m_device->DrawSky();
        if (m_recording) {
            m_calls.emplace_back([](Device& d) { d.DrawSky(); });
        }
    }
    void Draw(const engine::render::DrawBatch& batch) override {
        m_device->Draw(batch);
        if (m_recording) {
            m_calls.emplace_back([batch](Device& d) { d.Draw(batch); });
        }
    }
    void DrawWater(const engine::render::DrawBatch& batch) override {
        m_device->DrawWater(batch);
        if (m_recording) {
            m_calls.emplace_back([batch](Device& d) { d.DrawWater(batch); });
        }
    }
    void DrawParticles(std::span<const engine::render::ParticleInstance> particles) override {
        m_device->DrawParticles(particles);
        if (m_recording) {
            m_calls.emplace_back([list = Copy(particles)](Device& d) { d.DrawParticles(list); });
        }
    }
    void DrawUi(std::span<const engine::render::UiQuad> quads) override {
        m_device->DrawUi(quads);
        if (m_recording) {
            m_calls.emplace_back([list = Copy(quads)](Device& d) { d.DrawUi(list); });
        }
    }
    void EndFrame() override {
        m_device->EndFrame();
        if (m_recording) {
            m_calls.emplace_back([](Device& d) { d.EndFrame(); });
        }
        m_recording = false;
        m_drawCalls = m_device->drawCalls();
        m_storesMade = m_device->storesMade();
    }

private:
    using Device = engine::render::RenderDevice;
    using Call = std::function<void(Device&)>;

    template <class T>
    static std::vector<T> Copy(std::span<const T> items) {
        return {items.begin(), items.end()};
    }

    std::unique_ptr<Device> m_device;
    // Kept only while recording: copies made every frame would weigh on the frames measured.
    std::vector<Call> m_calls;
    bool m_recording = false;
};

}  // namespace bench_support
