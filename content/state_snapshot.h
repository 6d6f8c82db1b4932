#pragma once
// The members of the control protocol's "state" reply (everything after "ok"), in their
// documented order. Each subsystem writes its own members; this file only puts them in
// order, so a subsystem that starts to report adds one line here. A member whose part of the
// game is not running is null.

#include "engine/storage/json.h"

namespace content {

engine::storage::Json StateSnapshot();

}  // namespace content
