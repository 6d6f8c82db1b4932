#include "app/state_report.h"

#include "content/state_snapshot.h"
#include "engine/core/quality_settings.h"
#include "engine/storage/storage_status.h"
#include "game/state/settings_store.h"

namespace app {

Json StateReport() {
    Json state = Ok();
    state.update(content::StateSnapshot());
    const auto* status = engine::storage::StorageStatus::Current();
    const auto lastError = status != nullptr ? status->lastError() : std::nullopt;
    state["storage"] = {{"ok", !lastError}, {"lastError", lastError ? Json(*lastError) : Json()}};
    state["quality"] = engine::QualitySettings::GetQualityLevel();
    const game::SettingsStore* settings = game::SettingsStore::Current();
    state["settings"] = settings != nullptr ? game::SettingsToJson(settings->values()) : Json();
    return state;
}

void AddStateOp(ControlProtocol& protocol) {
    protocol.Add("state", [](const Json&) { return StateReport(); });
}

}  // namespace app
