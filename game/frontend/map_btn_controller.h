#pragma once
// A map button of the map screen's map list: the map's name and the lock
// shown on a map not yet unlocked.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class MapBtnController final : public engine::ComponentOf<MapBtnController> {
public:
    engine::Ref<engine::ui::Text> Name;
    engine::Ref<engine::GameObject> lockImage;
};

}  // namespace game
