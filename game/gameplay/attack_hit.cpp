#include "game/gameplay/attack_hit.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/gameplay/player_feedback.h"
#include "game/gameplay/player_handler.h"
#include "game/upgrades/player_skills.h"
#include "game/world/ground_trail.h"
#include "packages/creature_ai/combat_text.h"
#include "packages/creature_ai/creature_ai.h"
#include "packages/creature_ai/creature_layers.h"

namespace game {

void AttackHit::Awake() {
    trigger = GetComponent<animal_controller::AttackTrigger>();
    if (trigger) {
        trigger->ContactStarted.Add(this, &AttackHit::OnContact);
    }
}

// Undoes the subscription made in Awake, so the trigger's event does not keep a handler on a
// destroyed component.
void AttackHit::OnDestroy() {
    if (trigger) {
        trigger->ContactStarted.Remove(this, &AttackHit::OnContact);
    }
}

void AttackHit::OnContact(engine::Collider& other) {
    if (!other.CompareTag(creature_ai::kHuntedTag) || !trigger) {
        return;
    }
    creature_ai::CombatText* text = creature_ai::CombatText::Instance();
    engine::Debug::Log(" iss acttacking  5555.... ==" +
                       (text != nullptr ? text->ToString() : std::string("null")));
    if (!trigger->AiControl || !trigger->AiControl->Attack) {
        return;
    }
    const auto creature = other.GetComponentInParent<creature_ai::CreatureAI>();
    if (!creature) {
        return;
    }
    const int bite = engine::Random::Range(trigger->DamageAmountMin, trigger->DamageAmountMax + 1);
    int damage = bite;
    // Active skills raise the bite: a critical hit, shown and felt as one.
    if (const auto skills = transform().root().GetComponent<PlayerSkills>()) {
        damage = skills->BoostDamage(damage);
    }
    const bool critical = damage > bite;
    if (text != nullptr) {
        const engine::Transform& at =
            creature->HitPointTransform ? *creature->HitPointTransform : creature->transform();
        text->Show(
            damage, at.position(),
            critical ? creature_ai::CombatTextKind::Critical : creature_ai::CombatTextKind::Normal);
    }
    creature->Damage(damage, &transform().root(), ragdollForce, critical);
    if (const auto feedback = transform().root().GetComponent<PlayerFeedback>();
        feedback && critical) {
        feedback->Shake();
    }
    // A blow near the top of the bite's range (or past it, boosted) throws up a burst.
    const float share =
        static_cast<float>(damage) / static_cast<float>(std::max(trigger->DamageAmountMax, 1));
    if (share >= heavyHit) {
        GroundTrail::BurstOnHit(creature->transform().position(),
                                (share - heavyHit) / std::max(1.0f - heavyHit, 0.05f));
    }
    if (PLayerHandler::Instance && PLayerHandler::Instance->AttackAffect) {
        PLayerHandler::Instance->AttackAffect->SetActive(true);
    }
    engine::Debug::Log(" iss acttacking  666.... ");
    StartCoroutine(HideEffect());
}

engine::Routine AttackHit::HideEffect() {
    co_await engine::WaitForSeconds{effectTime};
    // The player is looked up again because it may have gone during the wait.
    if (PLayerHandler::Instance && PLayerHandler::Instance->AttackAffect) {
        PLayerHandler::Instance->AttackAffect->SetActive(false);
    }
}

}  // namespace game
