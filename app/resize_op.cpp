#include "app/resize_op.h"

#include <string>

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "engine/core/engine.h"
#include "engine/platform/platform_module.h"
#include "engine/ui/ui_module.h"

namespace app {
namespace {

// From a small phone held sideways to an 8K display: below, no layout of the game is meant to
// fit; above, a frame is more than the renderer should be asked to fill.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;
constexpr int kMaxWidth = 7680;
constexpr int kMaxHeight = 4320;

Json Resize(const Json& command) {
    std::string error;
    const auto width = IntegerArgument(command, "width", kMinWidth, kMaxWidth, error);
    if (!width) {
        return Refused("resize", error);
    }
    const auto height = IntegerArgument(command, "height", kMinHeight, kMaxHeight, error);
    if (!height) {
        return Refused("resize", error);
    }
    auto* platform = engine::Engine::Current().GetModule<engine::platform::PlatformModule>();
    if (platform == nullptr) {
        return Refused("resize", "this run has no screen");
    }
    if (!platform->Resize({static_cast<int>(*width), static_cast<int>(*height)}, &error)) {
        return Refused("resize", error);
    }
    // The UI lays out on the new screen from the next frame on, not one frame after the
    // renderer has seen it.
    const glm::ivec2 size = platform->drawableSize();
    if (auto* ui = engine::ui::UiModule::Current()) {
        ui->SetScreenSize(glm::vec2(size));
    }
    Json reply = Ok();
    reply["width"] = size.x;
    reply["height"] = size.y;
    return reply;
}

}  // namespace

void AddResizeOp(ControlProtocol& protocol) {
    protocol.Add("resize", [](const Json& command) { return Resize(command); });
}

}  // namespace app
