/*
 * Turns the radar's arrow through its rectangle, which ArrowRect looks up on first use and keeps.
 */
#include "game/minimap/map_arrow.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

engine::ui::RectTransform* MapArrow::ArrowRect() {
    // A failed lookup is not remembered, so each call searches and logs again until a rectangle is
    // found.
    if (!_arrowRect) {
        _arrowRect = engine::ui::FindRect(gameObject());
        if (!_arrowRect) {
            engine::Debug::LogError(
                "RectTransform not found. MapArrow script must by attached to an Image.");
        }
    }
    return _arrowRect.get();
}

void MapArrow::rotate(glm::quat quat) {
    if (engine::ui::RectTransform* rect = ArrowRect()) {
        rect->transform().SetRotation(quat);
    }
}

}  // namespace game
