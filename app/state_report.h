#pragma once
// The "state" op: a snapshot of everything a test or a bot may want to check, member by member
// in a fixed order. A member whose part of the game is not running is null or an empty list;
// members added later go at the end.

#include "app/control_protocol.h"

namespace app {

Json StateReport();

void AddStateOp(ControlProtocol& protocol);

}  // namespace app
