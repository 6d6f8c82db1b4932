#pragma once
// The "screenshot" op: a windowed run saves the frame after the command as a PNG,
// so a tool or a test can see any moment of play, not only the start.

namespace app {

class ControlProtocol;

void AddScreenshotOp(ControlProtocol& protocol);

}  // namespace app
