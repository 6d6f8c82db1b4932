#pragma once
// The player's health, on the player's animal root: full health from the
// profile at start, every damage shown on the HUD, and at 0 the death state
// and the mission's failure (handled once; further damage repeats the death
// steps). The creature AI package sends its bites here.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "packages/creature_ai/player_damage_receiver.h"

namespace game {

class PlayerHealthSystem : public engine::ComponentOf<PlayerHealthSystem>,
                           public creature_ai::PlayerDamageReceiver {
public:
    int CurrentHealth = 0;
    engine::Event<> DamageEvent;
    engine::Event<> DeathEvent;
    int StartingHealth = 0;

    void DamagePlayer(int DamageAmount) override;
    void PlayerDeath();

protected:
    void Start() override;
};

}  // namespace game
