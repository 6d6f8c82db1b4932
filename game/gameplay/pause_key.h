#pragma once
// The keyboard key that pauses a hunt and resumes it: Escape, except while the
// spawner's spawn-by-ID tool is switched on, which keeps Escape for its own
// panel and moves the pause to P. The gamepad's B and Start pause either way.

#include "engine/core/input.h"

namespace game {

// Whether the running spawner's spawn-by-ID tool is switched on with Escape
// as its key. The game as it ships has the tool off.
bool SpawnIdToolOwnsEscape();

constexpr engine::KeyCode PauseKey(bool spawnIdToolOwnsEscape) {
    return spawnIdToolOwnsEscape ? engine::KeyCode::P : engine::KeyCode::Escape;
}

inline engine::KeyCode PauseKey() {
    return PauseKey(SpawnIdToolOwnsEscape());
}

}  // namespace game
