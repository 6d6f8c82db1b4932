#include "app/frame_ops.h"

#include "app/control_arguments.h"
#include "app/control_session.h"
#include "app/device_ops.h"
#include "app/run_loop.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/storage_status.h"

namespace app {
namespace {

// One hour of play at the headless 60 frames a second; more is surely a mistake in the caller.
constexpr std::int64_t kMostFrames = 60 * 60 * 60;
constexpr double kMostSeconds = 60.0 * 60.0;
// Frame times add up with rounding; without some slack a wait of whole frames could run one
// more.
constexpr double kTimeSlack = 1e-6;

// "escape, space, ..., right alt": every name the key op takes, as an unknown op lists the ops.
std::string KeyNames() {
    std::string names;
    for (int key = 0; key < static_cast<int>(engine::KeyCode::Count); ++key) {
        names += (names.empty() ? "" : ", ") +
                 std::string(engine::Input::KeyName(static_cast<engine::KeyCode>(key)));
    }
    return names;
}

Json FrameReply() {
    Json reply = Ok();
    reply["frame"] = engine::Time::frameCount();
    reply["time"] = engine::Time::time();
    return reply;
}

Json Step(ControlContext& context, const Json& command) {
    std::string error;
    auto frames = IntegerArgument(command, "frames", 0, kMostFrames, error);
    if (!frames) {
        return Refused("step", error);
    }
    for (std::int64_t i = 0; i < *frames && context.loop.RunFrame(); ++i) {
    }
    return FrameReply();
}

Json Wait(ControlContext& context, const Json& command) {
    std::string error;
    auto seconds = NumberArgument(command, "seconds", 0.0, kMostSeconds, error);
    if (!seconds) {
        return Refused("wait", error);
    }
    const double until = engine::Time::unscaledTimeAsDouble() + *seconds;
    while (engine::Time::unscaledTimeAsDouble() < until - kTimeSlack && context.loop.RunFrame()) {
    }
    return FrameReply();
}

Json Key(const Json& command) {
    std::string error;
    auto name = TextArgument(command, "key", error);
    std::optional<bool> down;
    if (name) {
        down = FlagArgument(command, "down", error);
    }
    if (!name || !down) {
        return Refused("key", error);
    }
    if (TouchOnlyRun()) {
        return Refused("key", "this run takes touch only (--touch-only)");
    }
    auto key = engine::Input::KeyFromName(*name);
    if (!key) {
        return Refused("key", "unknown key \"" + *name + "\"; known: " + KeyNames());
    }
    engine::Input::SetKey(*key, *down);
    return Ok();
}

// After the quit-time saves: whether everything is stored, and if not, what is not.
Json QuitReply() {
    Json reply = Ok();
    const auto* status = engine::storage::StorageStatus::Current();
    reply["saved"] = status == nullptr || status->ok();
    if (status != nullptr && !status->ok()) {
        reply["errors"] = status->errors();
    }
    return reply;
}

Json Logs(ControlContext& context) {
    Json lines = Json::array();
    for (const auto& line : context.logs.Take()) {
        lines.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
    }
    Json reply = Ok();
    reply["logs"] = std::move(lines);
    return reply;
}

}  // namespace

void AddFrameOps(ControlProtocol& protocol, ControlContext& context) {
    protocol.Add("step", [&context](const Json& command) { return Step(context, command); });
    protocol.Add("wait", [&context](const Json& command) { return Wait(context, command); });
    protocol.Add("key", [](const Json& command) { return Key(command); });
    protocol.Add("logs", [&context](const Json&) { return Logs(context); });
    protocol.Add("quit", [&context](const Json&) {
        context.loop.Quit();
        return QuitReply();
    });
}

}  // namespace app
