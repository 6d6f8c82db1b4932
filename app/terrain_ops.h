#pragma once
// The "terrain" op: the ground a map stands on, so a test can check it.

namespace app {

class ControlProtocol;

void AddTerrainOp(ControlProtocol& protocol);

}  // namespace app
