/*
 * Passes touch input on to the player's animal: Update forwards the stick and a click on the
 * attack button becomes a virtual attack press. Both look the controller up through GamePlay each
 * time, so while there is no animal the input is simply dropped.
 */
#include "game/gameplay/mobile_controls.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/gameplay/game_play.h"
#include "packages/animal_controller/animal_controller.h"

namespace game {
namespace {

engine::Ref<animal_controller::AnimalController> PlayersController() {
    const auto gamePlay = engine::FindObjectOfType<GamePlay>();
    if (!gamePlay || !gamePlay->player) {
        return nullptr;
    }
    return gamePlay->player->GetComponentInChildren<animal_controller::AnimalController>(true);
}

}  // namespace

void MobileControls::Start() {
    if (btnAttack) {
        btnAttack->onClick.AddListener(this, &MobileControls::OnAttackClick);
    }
}

void MobileControls::Update() {
    const glm::vec2 value = stick ? stick->value() : glm::vec2(0.0f);
    // The exact comparison is enough because VirtualStick::value returns a plain zero when
    // released. A stick pressed exactly at its centre also counts as not steering.
    const bool steering = value != glm::vec2(0.0f);
    // Let go, the stick stops the animal once and then leaves the keys alone.
    if (!steering && !m_steering) {
        return;
    }
    m_steering = steering;
    if (const auto controller = PlayersController()) {
        controller->SetVirtualStick(value);
    }
}

void MobileControls::OnAttackClick() {
    if (const auto controller = PlayersController()) {
        controller->PressVirtualAttack();
    }
}

}  // namespace game
