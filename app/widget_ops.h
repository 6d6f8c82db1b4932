#pragma once
// Ops on UI objects found by path (click, set_slider, ui), and the pointer.

namespace app {

class ControlProtocol;

void AddWidgetOps(ControlProtocol& protocol);

}  // namespace app
