#include "app/storage_ops.h"

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "engine/storage/crash_point.h"

namespace app {
namespace {

constexpr int kMaxWrites = 1000;

Json CrashAfterWrites(const Json& command) {
    std::string error;
    const auto writes = IntegerArgument(command, "writes", 0, kMaxWrites, error);
    if (!writes) {
        return Refused("crash_after_writes", error);
    }
    engine::storage::CrashAfterDurableWrites(static_cast<int>(*writes));
    Json reply = Ok();
    reply["writes"] = *writes;
    return reply;
}

}  // namespace

void AddStorageOps(ControlProtocol& protocol) {
    protocol.Add("crash_after_writes", &CrashAfterWrites);
}

}  // namespace app
