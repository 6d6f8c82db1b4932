#pragma once
// Ops on UI objects found by path: click, set_slider, ui.

namespace app {

class ControlProtocol;

void AddWidgetOps(ControlProtocol& protocol);

}  // namespace app
