#pragma once
// The scene's holder of the player's hit effect, shown briefly after each hit.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class PLayerHandler : public engine::ComponentOf<PLayerHandler> {
public:
    engine::Ref<engine::GameObject> AttackAffect;
    inline static engine::Ref<PLayerHandler> Instance;  // the live one

protected:
    void Awake() override;
};

}  // namespace game
