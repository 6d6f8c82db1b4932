#pragma once
// Ops that run frames or feed the engine like a player: step, wait, key, logs, quit.

namespace app {

class ControlProtocol;
struct ControlContext;

void AddFrameOps(ControlProtocol& protocol, ControlContext& context);

}  // namespace app
