#pragma once
// The creature package's side of the player's body: the game passes it every
// damage the player takes, and it tells whoever shows the hit (the player's
// animal controller staggers the animal).

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace creature_ai {

class TopDownCharacterController : public engine::ComponentOf<TopDownCharacterController> {
public:
    // Raised with the amount on every hit.
    engine::Event<int> Damaged;

    void Damage(int amount) { Damaged.Invoke(amount); }
};

}  // namespace creature_ai
