#pragma once
// The radar's circular area. Its radius is half the shorter side of its
// rectangle (for a centred pivot), in UI units.

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

class InnerMap : public engine::ComponentOf<InnerMap> {
public:
    engine::ui::RectTransform* InnerMapRect();
    float getMapRadius();

private:
    engine::Ref<engine::ui::RectTransform> _innerMapRect;  // fetched on first use
};

}  // namespace game
