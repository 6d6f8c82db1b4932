#pragma once
// The scene's holder of the screen's hit effects: the flash shown briefly after
// each bite the player lands, the hurt vignette and the low-health pulse.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class PLayerHandler : public engine::ComponentOf<PLayerHandler> {
public:
    engine::Ref<engine::GameObject> AttackAffect;
    engine::Ref<engine::GameObject> HurtVignette;
    engine::Ref<engine::GameObject> LowHealthPulse;
    inline static engine::Ref<PLayerHandler> Instance;  // the live one

protected:
    void Awake() override;
};

}  // namespace game
