#pragma once
// The creature package's side of the player's body: the game passes it every
// damage the player takes, for the hit feedback (a short stagger that the
// player's animal controller shows as its hurt state).

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace creature_ai {

class TopDownCharacterController : public engine::ComponentOf<TopDownCharacterController> {
public:
    float staggerTime = 0.3f;  // seconds of game time a hit staggers

    // Raised with the amount on every hit.
    engine::Event<int> Damaged;

    void Damage(int amount);

    bool staggered() const { return m_staggerLeft > 0.0f; }
    int lastDamage() const { return m_lastDamage; }

protected:
    void Update() override;

private:
    float m_staggerLeft = 0.0f;
    int m_lastDamage = 0;
};

}  // namespace creature_ai
