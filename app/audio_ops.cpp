/*
 * Answers the "sounds" op with one JSON entry for each play the audio module hands over, or a
 * refusal when that module is not installed.
 */
#include "app/audio_ops.h"

#include "app/control_protocol.h"
#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"

namespace app {
namespace {

Json Sounds() {
    auto* audio = engine::Engine::Current().GetModule<engine::audio::AudioModule>();
    if (audio == nullptr) {
        return Refused("sounds", "the audio module is not installed");
    }
    // Starting from an explicit array makes the reply [] when nothing was played; a default Json
    // would be null.
    Json sounds = Json::array();
    for (const auto& played : audio->TakePlays()) {
        sounds.push_back({{"clip", played.clip},
                          {"source", played.source},
                          {"volume", played.volume},
                          {"loop", played.loop},
                          {"time", played.time}});
    }
    Json reply = Ok();
    reply["sounds"] = std::move(sounds);
    return reply;
}

}  // namespace

void AddAudioOps(ControlProtocol& protocol) {
    protocol.Add("sounds", [](const Json&) { return Sounds(); });
}

}  // namespace app
