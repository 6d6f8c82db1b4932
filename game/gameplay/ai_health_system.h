#pragma once
// A creature's health bar, below the creature in the object tree: its maximum is
// the creature's health at start, its value follows the health every frame. It
// shows while the creature is being fought (hurt, or chasing or attacking the
// player) and is alive; otherwise it is hidden. It always faces the camera.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "packages/creature_ai/creature_ai.h"

namespace game {

class AiHealthSystem : public engine::ComponentOf<AiHealthSystem> {
public:
    engine::Ref<engine::ui::Slider> HealthBAr;
    inline static engine::Ref<AiHealthSystem> Instence;  // the bar created last

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Ref<creature_ai::CreatureAI> creature;
};

}  // namespace game
