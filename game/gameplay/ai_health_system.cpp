#include "game/gameplay/ai_health_system.h"

#include "engine/core/game_object.h"

namespace game {

void AiHealthSystem::Awake() {
    Instence = engine::Ref<AiHealthSystem>(this);
}

void AiHealthSystem::Start() {
    creature = GetComponentInParent<creature_ai::CreatureAI>();
    if (creature && HealthBAr) {
        HealthBAr->SetMaxValue(static_cast<float>(creature->CurrentHealth));
    }
}

void AiHealthSystem::Update() {
    if (creature && HealthBAr) {
        HealthBAr->SetValue(static_cast<float>(creature->CurrentHealth));
        // A body lying on the ground shows no bar.
        HealthBAr->gameObject().SetActive(creature->alive());
    }
}

}  // namespace game
