// AiHealthSystem: a creature's bar starts full at its health, follows every hit and goes with
// its death.

#include "game/gameplay/ai_health_system.h"

#include <gtest/gtest.h>

#include "tests/support/sample_gameplay.h"

namespace {

TEST(AiHealthSystem, TheBarStartsAtTheCreaturesHealthFollowsItAndGoesWithItsDeath) {
    testing_support::MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();  // creatures live in the hunt, with the radar up
    creature_ai::CreatureAI& creature = w.SpawnExtra(game::Animaltype::Zebra);
    w.Frames(1);
    const auto bar = creature.gameObject().GetComponentInChildren<game::AiHealthSystem>(true);
    ASSERT_TRUE(bar);
    EXPECT_EQ(game::AiHealthSystem::Instence, bar);
    EXPECT_EQ(bar->HealthBAr->maxValue(), static_cast<float>(creature.CurrentHealth));
    EXPECT_EQ(bar->HealthBAr->value(), static_cast<float>(creature.CurrentHealth));
    creature.Damage(30, nullptr, 0.0f, false);
    w.Frames(1);
    EXPECT_EQ(bar->HealthBAr->value(), static_cast<float>(creature.CurrentHealth));
    EXPECT_LT(bar->HealthBAr->value(), bar->HealthBAr->maxValue());
    EXPECT_TRUE(bar->HealthBAr->gameObject().activeInHierarchy());
    w.Kill(creature);
    w.Frames(1);
    EXPECT_FALSE(bar->HealthBAr->gameObject().activeInHierarchy()) << "no bar over a body";
}

}  // namespace
