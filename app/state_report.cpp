#include "app/state_report.h"

#include "content/state_snapshot.h"

namespace app {

Json StateReport() {
    Json state = Ok();
    state.update(content::StateSnapshot());
    return state;
}

void AddStateOp(ControlProtocol& protocol) {
    protocol.Add("state", [](const Json&) { return StateReport(); });
}

}  // namespace app
