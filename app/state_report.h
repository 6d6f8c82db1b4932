#pragma once
// The "state" op: "ok", then content's snapshot of everything a test or a bot may want to
// check, member by member in a fixed order.

#include "app/control_protocol.h"

namespace app {

Json StateReport();

void AddStateOp(ControlProtocol& protocol);

}  // namespace app
