#pragma once
// The mission's numbers beyond the campaign's rewards, and how the profile's
// attributes tune the player's animal. Both are content (economy.json).

namespace game {

// How the profile's attributes (raised by the upgrades) tune the player's
// animal in a mission: each point above the starting profile's value adds its
// share to the controller's scale (damage, movement speed, attack rate), so the
// starting profile plays the animal exactly as the catalogue configures it.
struct PlayerTuning {
    float damagePerPoint = 0.0f;
    float speedPerPoint = 0.0f;
    float attackRatePerPoint = 0.0f;
};

struct MissionEconomy {
    int survivalKillGold = 0;  // coins a survival kill earns
    int survivalKillXp = 0;    // experience a survival kill earns
    int requiredXpStep = 0;    // each level needs this much more experience
};

}  // namespace game
