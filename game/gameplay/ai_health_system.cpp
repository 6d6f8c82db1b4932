#include "game/gameplay/ai_health_system.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_module.h"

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
    if (!creature || !HealthBAr) {
        return;
    }
    HealthBAr->SetValue(static_cast<float>(creature->CurrentHealth));
    using creature_ai::CreatureState;
    const CreatureState state = creature->state();
    const bool fought =
        creature->alive() && (static_cast<float>(creature->CurrentHealth) < HealthBAr->maxValue() ||
                              state == CreatureState::Chase || state == CreatureState::Attack);
    if (HealthBAr->gameObject().activeSelf() != fought) {
        HealthBAr->gameObject().SetActive(fought);
    }
}

void AiHealthSystem::LateUpdate() {
    // Square to the camera whichever way the creature turns.
    if (const engine::ui::UiModule* ui = engine::ui::UiModule::Current()) {
        transform().SetRotation(ui->camera().rotation);
    }
}

}  // namespace game
