/*
 * Closes the loading window by destroying its whole game object.
 */
#include "game/frontend/loading.h"

#include "engine/core/world.h"

namespace game {

void Loading::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
