#include "game/gameplay/pause_key.h"

namespace game {

bool SpawnIdToolOwnsEscape() {
    return false;
}

}  // namespace game
