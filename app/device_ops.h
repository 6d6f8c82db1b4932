#pragma once
// Ops that stand in for what a phone's platform does: a finger on the screen (touch), the app
// sent to the background and back (focus), the system's warning that memory runs low
// (low_memory). Each acts on the game as the platform's own event would.

namespace app {

class ControlProtocol;

void AddDeviceOps(ControlProtocol& protocol);

// Whether the run takes touch only (--touch-only): the ops that stand for the keyboard and the
// mouse (key, pointer) are refused in it.
bool TouchOnlyRun();

}  // namespace app
