#pragma once
// A trigger collider on an attacking body part of the player's animal (the
// collider and a kinematic Rigidbody on the same object). The animal
// controller makes it live (its colliders enabled) during an attack's hit
// window only. When its volume starts to touch a collider it first raises
// ContactStarted with that collider, then runs the package's own handling:
// the collider counts as struck by this swing (once per swing) unless it
// belongs to the attacking animal itself.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/trigger_listener.h"
#include "packages/animal_controller/ai_control.h"

namespace animal_controller {

class AttackTrigger : public engine::ComponentOf<AttackTrigger>, public engine::TriggerListener {
public:
    int DamageAmountMin = 0;  // both inclusive
    int DamageAmountMax = 0;
    engine::Ref<animal_controller::AiControl> AiControl;

    engine::Event<engine::Collider&> ContactStarted;

    // Enables or disables the colliders of this object; a new live period is a
    // new swing.
    void SetLive(bool live);
    bool live() const { return m_live; }
    // What this swing struck, in contact order.
    const std::vector<engine::Ref<engine::Collider>>& struck() const { return m_struck; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool m_live = false;
    std::vector<engine::Ref<engine::Collider>> m_struck;
};

}  // namespace animal_controller
