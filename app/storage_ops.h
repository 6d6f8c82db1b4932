#pragma once
// A tool op for save tests: crash_after_writes.

namespace app {

class ControlProtocol;

void AddStorageOps(ControlProtocol& protocol);

}  // namespace app
