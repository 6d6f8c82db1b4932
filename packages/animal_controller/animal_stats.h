#pragma once
// The numbers of one playable animal, read from the game's content. Speeds in
// m/s, turn rate in degrees per second, times in seconds of game time.

namespace animal_controller {

struct AnimalStats {
    float walkSpeed = 3.0f;
    float runSpeed = 9.0f;
    float turnSpeed = 160.0f;
    // An attack: the wind-up, then the hit window (the attack triggers are
    // live and AiControl.Attack is on), then the cool-down before the next.
    float attackWindUp = 0.2f;
    float attackHitWindow = 0.25f;
    float attackCoolDown = 0.5f;
    // The attack triggers' damage range, both inclusive, before damageScale.
    int attackDamageMin = 8;
    int attackDamageMax = 12;
    float hurtTime = 0.3f;           // a hit staggers this long
    float stickRunThreshold = 0.9f;  // the on-screen stick pushed this far forward runs
    // Stamina: running empties it in staminaSeconds, anything else fills it from empty in
    // staminaRecoverySeconds. Out of stamina the animal only trots (trotSpeed) until it has
    // staminaToRunAgain of it back.
    float staminaSeconds = 8.0f;
    float staminaRecoverySeconds = 6.0f;
    float staminaToRunAgain = 0.3f;  // 0..1
    float trotSpeed = 3.5f;
};

}  // namespace animal_controller
