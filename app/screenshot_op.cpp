/*
 * Checks that the run can draw, hands the target path to the renderer and replies at once. The
 * picture is taken from a later frame, so the reply means that the request was accepted, not that
 * the file exists yet.
 */
#include "app/screenshot_op.h"

#include <filesystem>
#include <system_error>

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "engine/core/engine.h"
#include "engine/platform/platform_module.h"
#include "engine/render/render_module.h"

namespace app {
namespace {

Json Screenshot(const Json& command) {
    std::string error;
    const auto file = TextArgument(command, "file", error);
    if (!file) {
        return Refused("screenshot", error);
    }
    const auto& current = engine::Engine::Current();
    auto* platform = current.GetModule<engine::platform::PlatformModule>();
    auto* render = current.GetModule<engine::render::RenderModule>();
    if (platform == nullptr || !platform->windowed() || render == nullptr) {
        return Refused("screenshot", "a headless run draws nothing; start without --headless");
    }
    std::error_code fault;
    // A relative name is resolved against the working directory, so the reply tells the caller
    // where to look. If that fails, the request and the reply both use the name as given.
    const auto path = std::filesystem::absolute(*file, fault);
    render->RequestScreenshot(fault ? std::filesystem::path(*file) : path);
    Json reply = Ok();
    reply["file"] = (fault ? std::filesystem::path(*file) : path).string();
    return reply;
}

}  // namespace

void AddScreenshotOp(ControlProtocol& protocol) {
    protocol.Add("screenshot", [](const Json& command) { return Screenshot(command); });
}

}  // namespace app
