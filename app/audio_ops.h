#pragma once
// The op that reports what the game played: sounds.

namespace app {

class ControlProtocol;

void AddAudioOps(ControlProtocol& protocol);

}  // namespace app
