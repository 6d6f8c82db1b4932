#include "app/state_report.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace app {

Json StateReport() {
    Json state = Ok();
    state["scene"] = engine::SceneManager::activeSceneName();
    state["frame"] = engine::Time::frameCount();
    state["time"] = engine::Time::time();
    state["timeScale"] = engine::Time::timeScale();
    return state;
}

void AddStateOp(ControlProtocol& protocol) {
    protocol.Add("state", [](const Json&) { return StateReport(); });
}

}  // namespace app
