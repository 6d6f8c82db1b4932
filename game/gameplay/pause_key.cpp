#include "game/gameplay/pause_key.h"

#include "game/spawner/vorn_system.h"

namespace game {

bool SpawnIdToolOwnsEscape() {
    const auto& spawner = VornSystem::Instance;
    return spawner && spawner->UseSpawnIDs == VornSystem::UseSpawnIDsEnum::Yes &&
           spawner->VornSpawnIDKey == engine::KeyCode::Escape;
}

}  // namespace game
