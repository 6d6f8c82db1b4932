#include "app/state_report.h"

#include "content/state_snapshot.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace app {

Json StateReport() {
    Json state = Ok();
    state["scene"] = engine::SceneManager::activeSceneName();
    state["frame"] = engine::Time::frameCount();
    state["time"] = engine::Time::time();
    state["timeScale"] = engine::Time::timeScale();
    state["screens"] = content::ScreensJson();
    state["coins"] = content::CoinsJson();
    state["diamonds"] = content::DiamondsJson();
    state["prefs"] = content::PreferencesJson();
    state["profile"] = content::ProfileJson();
    state["catalogue"] = content::CatalogueJson();
    state["campaign"] = content::CampaignJson();
    state["navigator"] = content::NavigatorJson();
    // Gameplay: no mission controller, player or creatures exist yet.
    state["mission"] = nullptr;
    state["player"] = nullptr;
    state["creatures"] = Json::array();
    state["windows"] = Json::array();
    return state;
}

void AddStateOp(ControlProtocol& protocol) {
    protocol.Add("state", [](const Json&) { return StateReport(); });
}

}  // namespace app
