#pragma once
// The game's hook on an attack trigger of the player's animal (same object):
// a contact with a hunted creature (tag "Respawn") during the hit window deals
// a damage drawn from the trigger's range to the creature, shows the number
// (in the critical style, with a camera shake, when an active skill raised it)
// and flashes the hit effect for effectTime seconds.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "packages/animal_controller/attack_trigger.h"

namespace game {

class AttackHit : public engine::ComponentOf<AttackHit> {
public:
    float ragdollForce = 400.0f;
    float effectTime = 0.3f;  // game seconds the hit effect shows
    float heavyHit = 0.8f;    // share of the bite's top damage from which a hit bursts

    void OnContact(engine::Collider& other);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine HideEffect();
    engine::Ref<animal_controller::AttackTrigger> trigger;
};

}  // namespace game
