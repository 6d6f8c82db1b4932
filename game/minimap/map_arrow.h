#pragma once
// The player's arrow at the radar's centre.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

class MapArrow : public engine::ComponentOf<MapArrow> {
public:
    // Null, with an error line, when the object has no rectangle.
    engine::ui::RectTransform* ArrowRect();
    void rotate(glm::quat quat);  // the arrow's world rotation

private:
    engine::Ref<engine::ui::RectTransform> _arrowRect;
};

}  // namespace game
