#pragma once
// The ads op: how the simulated advert networks behave from now on.

namespace app {

class ControlProtocol;

void AddAdvertOps(ControlProtocol& protocol);

}  // namespace app
