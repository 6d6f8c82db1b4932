// AnimalAnimation: a dead creature's body fades where it lies, as the creature package fades it.

#include "game/gameplay/animal_animation.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/sample_gameplay.h"

namespace {

TEST(AnimalAnimation, ABodyFadesOutWhereItLiesBeforeItGoes) {
    testing_support::MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    creature_ai::CreatureAI& creature = w.SpawnExtra(game::Animaltype::Zebra);
    w.Frames(1);
    const auto renderer = creature.GetComponent<engine::render::MeshRenderer>();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(creature.GetComponent<game::AnimalAnimation>());
    EXPECT_EQ(renderer->tint.a, 1.0f);
    const engine::Ref<creature_ai::CreatureAI> body(&creature);
    w.Kill(creature);
    w.Wait(creature.stats.corpseTime - 1.0f);
    ASSERT_TRUE(body);
    EXPECT_EQ(renderer->tint.a, 1.0f) << "whole while it lies";
    w.Wait(1.0f + creature.stats.fadeTime / 2);
    ASSERT_TRUE(body);
    EXPECT_GT(renderer->tint.a, 0.1f);
    EXPECT_LT(renderer->tint.a, 0.9f) << "half faded";
}

}  // namespace
