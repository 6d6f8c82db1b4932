/*
 * Stores a hit and restarts the stagger countdown before telling the listeners, then runs that
 * countdown down to zero by frame time.
 */
#include "packages/creature_ai/top_down_character_controller.h"

#include <algorithm>

#include "engine/core/time.h"

namespace creature_ai {

void TopDownCharacterController::Damage(int amount) {
    m_lastDamage = amount;
    m_staggerLeft = staggerTime;
    Damaged.Invoke(amount);
}

void TopDownCharacterController::Update() {
    m_staggerLeft = std::max(0.0f, m_staggerLeft - engine::Time::deltaTime());
}

}  // namespace creature_ai
