/*
 * Looks the rect up on its own object, and repeats the lookup while the kept reference is empty.
 */
#include "game/minimap/marker_group.h"

#include "engine/core/game_object.h"

namespace game {

engine::ui::RectTransform* MarkerGroup::MarkerGroupRect() {
    if (!_rectTransform) {
        _rectTransform = engine::ui::FindRect(gameObject());
    }
    return _rectTransform.get();
}

}  // namespace game
