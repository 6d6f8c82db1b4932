#pragma once
// Ops that reach into a running mission: kill, hurt_player.

namespace app {

class ControlProtocol;

void AddGameplayOps(ControlProtocol& protocol);

}  // namespace app
