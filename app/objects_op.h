#pragma once
// The "objects" op: the live objects (all, or those at and under a path) with their full
// path, active flag and component types, so a tool can find what to click or read.

#include "app/control_protocol.h"

namespace app {

void AddObjectsOp(ControlProtocol& protocol);

}  // namespace app
