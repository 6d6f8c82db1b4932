#include "app/state_report.h"

#include "content/state_snapshot.h"
#include "engine/core/quality_settings.h"
#include "engine/core/world.h"
#include "engine/render/follow_camera.h"
#include "engine/storage/storage_status.h"
#include "game/state/settings_store.h"
#include "game/world/world_snapshot.h"

namespace app {
namespace {

// The camera that follows the player's animal (or the menu's showcase); null without one.
Json CameraReport() {
    const auto camera = engine::FindObjectOfType<engine::render::FollowCamera>();
    if (!camera) {
        return Json();
    }
    const glm::vec3 at = camera->transform().position();
    return {{"position", Json::array({at.x, at.y, at.z})},
            {"yaw", camera->heading()},
            {"pitch", camera->pitch()},
            {"distance", camera->distance()}};
}

}  // namespace

Json StateReport() {
    Json state = Ok();
    state.update(content::StateSnapshot());
    const auto* status = engine::storage::StorageStatus::Current();
    const auto lastError = status != nullptr ? status->lastError() : std::nullopt;
    state["storage"] = {{"ok", !lastError}, {"lastError", lastError ? Json(*lastError) : Json()}};
    state["quality"] = engine::QualitySettings::GetQualityLevel();
    const game::SettingsStore* settings = game::SettingsStore::Current();
    state["settings"] = settings != nullptr ? game::SettingsToJson(settings->values()) : Json();
    state["camera"] = CameraReport();
    state["world"] = game::WorldSnapshot();
    return state;
}

void AddStateOp(ControlProtocol& protocol) {
    protocol.Add("state", [](const Json&) { return StateReport(); });
}

}  // namespace app
