#pragma once
// A mission-group button of the map screen: the group's name and the
// highlight shown while the group is the selected one.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class MissionGroupController final : public engine::ComponentOf<MissionGroupController> {
public:
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::GameObject> selectedImage;
};

}  // namespace game
