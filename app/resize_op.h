#pragma once
// The "resize" op: the screen takes a size in pixels from the next frame on, in a headless
// run as in a window, so a tool can check the layouts on any screen.

namespace app {

class ControlProtocol;

void AddResizeOp(ControlProtocol& protocol);

}  // namespace app
