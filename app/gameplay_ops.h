#pragma once
// Ops that enter and reach into a running mission: load_scene, kill, hurt_player.

namespace app {

class ControlProtocol;

void AddGameplayOps(ControlProtocol& protocol);

}  // namespace app
