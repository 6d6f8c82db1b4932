#pragma once
// The container of the radar's marker images, a child of the inner map.

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

class MarkerGroup : public engine::ComponentOf<MarkerGroup> {
public:
    engine::ui::RectTransform* MarkerGroupRect();

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;  // fetched on first use
};

}  // namespace game
