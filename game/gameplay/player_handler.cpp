/*
 * Points Instance at whichever holder awoke last.
 */
#include "game/gameplay/player_handler.h"

namespace game {

void PLayerHandler::Awake() {
    Instance = engine::Ref<PLayerHandler>(this);
}

}  // namespace game
