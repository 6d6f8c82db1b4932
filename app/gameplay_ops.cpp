#include "app/gameplay_ops.h"

#include "app/control_protocol.h"

namespace app {

void AddGameplayOps(ControlProtocol& protocol) {
    // Known from the start, so tools can tell "not yet possible" from a typing mistake.
    protocol.Add("kill", [](const Json&) { return Refused("kill", "no gameplay is running"); });
    protocol.Add("hurt_player",
                 [](const Json&) { return Refused("hurt_player", "no gameplay is running"); });
}

}  // namespace app
