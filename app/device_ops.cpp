#include "app/device_ops.h"

#include <string>

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/device_input.h"
#include "engine/platform/platform_module.h"

namespace app {
namespace {

// Far beyond any screen: a finger there is an error in the command, not a place.
constexpr double kFarthestPixel = 1e6;
constexpr std::int64_t kMostFingers = 9;

Json Touch(const Json& command) {
    std::string error;
    auto finger = IntegerArgument(command, "finger", 0, kMostFingers, error);
    std::optional<double> x;
    std::optional<double> y;
    std::optional<bool> down;
    if (finger) {
        x = NumberArgument(command, "x", -kFarthestPixel, kFarthestPixel, error);
    }
    if (x) {
        y = NumberArgument(command, "y", -kFarthestPixel, kFarthestPixel, error);
    }
    if (y) {
        down = FlagArgument(command, "down", error);
    }
    if (!down) {
        return Refused("touch", error);
    }
    engine::Input::SetTouch(static_cast<int>(*finger),
                            {static_cast<float>(*x), static_cast<float>(*y)}, *down);
    return Ok();
}

Json Focus(const Json& command) {
    std::string error;
    auto focused = FlagArgument(command, "focused", error);
    if (!focused) {
        return Refused("focus", error);
    }
    // As the platform's focus events do (device_input.cpp): a key held as the focus leaves is
    // released.
    if (!*focused) {
        engine::Input::ReleaseAll();
    }
    engine::Application::SetFocused(*focused);
    Json reply = Ok();
    reply["focused"] = engine::Application::isFocused();
    return reply;
}

}  // namespace

void AddDeviceOps(ControlProtocol& protocol) {
    protocol.Add("touch", Touch);
    protocol.Add("focus", Focus);
    protocol.Add("low_memory", [](const Json&) {
        engine::Application::WarnLowMemory();
        return Ok();
    });
}

bool TouchOnlyRun() {
    auto* platform = engine::Engine::Current().GetModule<engine::platform::PlatformModule>();
    return platform != nullptr && platform->devices().touchOnly();
}

}  // namespace app
