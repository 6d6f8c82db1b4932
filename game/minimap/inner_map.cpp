/*
 * Measures the radar's circle from the object's own rectangle, which is kept once found; without
 * one the radius is 0.
 */
#include "game/minimap/inner_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"

namespace game {

engine::ui::RectTransform* InnerMap::InnerMapRect() {
    if (!_innerMapRect) {
        _innerMapRect = engine::ui::FindRect(gameObject());
    }
    return _innerMapRect.get();
}

float InnerMap::getMapRadius() {
    engine::ui::RectTransform* rect = InnerMapRect();
    if (!rect) {
        return 0.0f;
    }
    std::array<glm::vec3, 4> corners;
    rect->GetLocalCorners(corners);
    // Corners are relative to the pivot: a centred 200 by 120 rectangle has them 100 and 60 away,
    // so the radius is 60.
    return std::min(std::abs(corners[0].x), std::abs(corners[0].y));
}

}  // namespace game
