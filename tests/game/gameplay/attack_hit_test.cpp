// AttackHit: a hit during the attack window damages the creature by the trigger's range;
// outside it nothing happens.

#include "game/gameplay/attack_hit.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/gameplay/player_handler.h"
#include "game/upgrades/player_skills.h"
#include "packages/animal_controller/ai_control.h"
#include "packages/creature_ai/combat_text.h"
#include "tests/support/sample_gameplay.h"

namespace {

using testing_support::MissionWorld;

TEST(AttackHit, OnlyAHitInTheAttackWindowCountsAndDealsTheTriggersRange) {
    MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();  // creatures live in the hunt, with the radar up
    engine::Transform* jaws = w.gamePlay().player->transform().Find("Jaws");
    ASSERT_NE(jaws, nullptr);
    auto trigger = jaws->gameObject().GetComponent<animal_controller::AttackTrigger>();
    auto hook = jaws->gameObject().GetComponent<game::AttackHit>();
    trigger->DamageAmountMin = 10;
    trigger->DamageAmountMax = 10;
    creature_ai::CreatureAI& creature = w.SpawnExtra(game::Animaltype::Zebra);
    engine::Collider& body = *creature.GetComponent<engine::Collider>();
    const int full = creature.CurrentHealth;

    trigger->AiControl->Attack = false;
    hook->OnContact(body);
    EXPECT_EQ(creature.CurrentHealth, full);
    EXPECT_FALSE(game::PLayerHandler::Instance->AttackAffect->activeSelf());

    trigger->AiControl->Attack = true;
    for (int hit = 1; hit <= 3; ++hit) {
        hook->OnContact(body);
        EXPECT_EQ(creature.CurrentHealth, full - 10 * hit);
    }
    EXPECT_EQ(creature_ai::CombatText::Instance()->numbers().back().value, 10);
    EXPECT_TRUE(game::PLayerHandler::Instance->AttackAffect->activeSelf());
    w.Wait(0.35f);
    EXPECT_FALSE(game::PLayerHandler::Instance->AttackAffect->activeSelf());

    // Only creatures' colliders count: the player's own body is no target.
    hook->OnContact(*w.gamePlay().player->GetComponent<engine::Collider>());
    EXPECT_EQ(creature.CurrentHealth, full - 30);

    // An active skill raises the bite by its percentage.
    game::PlayerSkills& skills = w.gamePlay().player->AddComponent<game::PlayerSkills>();
    skills.slots.resize(1);
    w.Frames(1);
    skills.slots[0].damagePercent = 50;
    skills.slots[0].activeLeft = 5.0f;
    hook->OnContact(body);
    EXPECT_EQ(creature.CurrentHealth, full - 45);
}

}  // namespace
