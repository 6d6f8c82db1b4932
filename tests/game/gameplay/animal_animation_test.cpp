// AnimalAnimation: a dead creature's body fades where it lies, as the creature package fades it;
// the player's animal watches the nearest living creature ahead of it.

#include "game/gameplay/animal_animation.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/creature_animator.h"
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

TEST(AnimalAnimation, ThePlayersAnimalWatchesTheNearestCreatureAhead) {
    testing_support::MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    for (const auto& other : w.Creatures()) {
        w.Kill(*other);  // none but the one placed below
    }
    w.Frames(1);
    creature_ai::CreatureAI& zebra = w.SpawnExtra(game::Animaltype::Zebra);
    engine::GameObject& player = *w.gamePlay().player;
    const auto animator = player.GetComponentInChildren<engine::render::CreatureAnimator>(true);
    ASSERT_TRUE(animator);
    const engine::Transform& body = player.transform();
    const struct {
        const char* where;
        float ahead;  // metres along the player's heading
        bool watched;
    } cases[] = {{"ahead", 6.0f, true}, {"behind", -6.0f, false}, {"far ahead", 40.0f, false}};
    for (const auto& c : cases) {
        zebra.transform().SetPosition(body.position() + body.forward() * c.ahead);
        w.Frames(20);
        ASSERT_EQ(animator->watch.has_value(), c.watched) << c.where;
        if (c.watched) {
            EXPECT_LT(glm::distance(*animator->watch, zebra.transform().position()), 1.0f);
        }
    }
}

}  // namespace
