#include "engine/platform/device_input.h"
#include "engine/platform/platform_module.h"

namespace engine::platform {
namespace {

class HeadlessPlatform final : public PlatformModule {
public:
    bool windowed() const override { return false; }
    glm::ivec2 drawableSize() const override { return m_size; }
    bool Resize(glm::ivec2 pixels, std::string*) override {
        m_size = glm::max(pixels, glm::ivec2(1));
        return true;
    }
    double MeasureFrameTime() override { return 1.0 / 60.0; }
    glm::vec2 pointerDelta() const override { return m_devices.pointerDelta(); }
    float wheelDelta() const override { return m_devices.wheelDelta(); }
    const std::vector<Touch>& touches() const override { return m_devices.touches(); }
    const GamepadState& gamepad() const override { return m_devices.gamepad(); }
    bool fullscreen() const override { return false; }
    // No window: the settings are kept, to be reported, and nothing else changes.
    void SetWindowMode(WindowMode mode, glm::ivec2 resolution) override {
        m_mode = mode;
        m_windowed = resolution;
    }
    void SetVsync(bool) override {}
    WindowMode windowMode() const override { return m_mode; }
    glm::ivec2 windowedSize() const override { return m_windowed; }
    std::string videoDriver() const override { return "none"; }
    bool pacedByDisplay() const override { return false; }
    DeviceInput& devices() override { return m_devices; }
    void BeginFrame() override { m_devices.BeginFrame(); }

private:
    glm::ivec2 m_size{1280, 720};  // a first window's size
    WindowMode m_mode = WindowMode::Windowed;
    glm::ivec2 m_windowed{1280, 720};
    DeviceInput m_devices;
};

}  // namespace

std::unique_ptr<PlatformModule> PlatformModule::CreateHeadless() {
    return std::make_unique<HeadlessPlatform>();
}

}  // namespace engine::platform
