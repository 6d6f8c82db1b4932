#pragma once
// The touch controls of the hunt (the briefing's close shows them): the
// on-screen stick steers the player's animal every frame it is held, the
// attack button starts an attack.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/gameplay/virtual_stick.h"

namespace game {

class MobileControls : public engine::ComponentOf<MobileControls> {
public:
    engine::Ref<VirtualStick> stick;
    engine::Ref<engine::ui::Button> btnAttack;

    void OnAttackClick();

protected:
    void Start() override;
    void Update() override;

private:
    bool m_steering = false;  // the stick was held last frame
};

}  // namespace game
