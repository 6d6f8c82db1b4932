// AnimalAnimation: a dead creature falls, comes to rest on the slope where it fell and lies
// still; its body fades where it lies, as the creature package fades it; the player's animal
// watches the nearest living creature ahead of it.

#include "game/gameplay/animal_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/animal_models.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_module.h"
#include "engine/render/creature_animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "packages/creature_ai/creature_layers.h"
#include "tests/support/arena.h"
#include "tests/support/sample_gameplay.h"

namespace {

// The skin of the animal on `object` where the renderer draws it, in world space.
std::vector<glm::vec3> DrawnSkin(engine::GameObject& object) {
    const auto renderer = object.GetComponent<engine::render::MeshRenderer>();
    auto* render = engine::Engine::Current().GetModule<engine::render::RenderModule>();
    const auto model = render->SkinnedModelOf(renderer->mesh);
    const glm::mat4 placement = object.transform().localToWorldMatrix();
    std::vector<glm::vec3> skin;
    EXPECT_EQ(renderer->bones.size(), model->skeleton.size()) << "animated";
    if (renderer->bones.size() != model->skeleton.size()) {
        return skin;
    }
    for (const auto& v : model->vertices) {
        skin.emplace_back(placement *
                          glm::vec4(engine::render::SkinPoint(v, renderer->bones), 1.0f));
    }
    return skin;
}

TEST(AnimalAnimation, AKillFallsAndLiesStillOnTheSlopeWhereItFell) {
    engine::Engine engine;
    engine::PhysicsModule::Install();
    auto module =
        std::make_unique<engine::render::RenderModule>(engine::render::CreateNullDevice());
    module->SetSkinnedSource(content::BuildSkinnedModel);
    engine.InstallModule(engine::ModuleSlot::Render, std::move(module));
    // 15 degrees down towards +x, and across it towards +z.
    const float rise = std::tan(glm::radians(15.0f));
    const auto ground = [rise](float x, float z) { return 50.0f - rise * x + 0.4f * rise * z; };
    testing_support::Arena(ground);
    const struct {
        const char* kind;
        const char* model;
        float yaw;
    } cases[] = {{"Zebra", "models/zebra", 30.0f},
                 {"Gazele", "models/gazelle", 120.0f},
                 {"Elephant", "models/elephant", -70.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const glm::vec3 at{100.0f, ground(100.0f, 100.0f), 100.0f};
        engine::GameObject& body =
            testing_support::Body(c.kind, at, creature_ai::kCreatureLayer, creature_ai::kHuntedTag);
        body.transform().SetEulerAngles({0.0f, c.yaw, 0.0f});
        body.AddComponent<engine::render::MeshRenderer>().mesh = c.model;
        body.AddComponent<engine::render::CreatureAnimator>();
        auto& ai = body.AddComponent<creature_ai::CreatureAI>();
        ai.Configure({c.kind, creature_ai::Behaviour::Grazer, {}});
        body.AddComponent<game::AnimalAnimation>();
        engine::GameObject& player = testing_support::Body(
            "Player", at - glm::vec3(0, 0, 3), creature_ai::kPlayerLayer, creature_ai::kPlayerTag);
        engine.RunFrames(30);

        const glm::vec3 died = body.transform().position();
        ai.Damage(100000, &player.transform(), 400.0f, false);
        engine.RunFrames(90);  // a second and a half: down and settled
        const std::vector<glm::vec3> lying = DrawnSkin(body);
        engine.RunFrames(600);
        const std::vector<glm::vec3> later = DrawnSkin(body);
        ASSERT_EQ(lying.size(), later.size());
        ASSERT_FALSE(later.empty());
        float moved = 0.0f;
        float lowest = 1e9f;
        float highest = -1e9f;
        for (std::size_t i = 0; i < lying.size(); ++i) {
            moved = std::max(moved, glm::distance(lying[i], later[i]));
            const float above = later[i].y - ground(later[i].x, later[i].z);
            lowest = std::min(lowest, above);
            highest = std::max(highest, above);
        }
        EXPECT_LT(moved, 1e-3f) << "the body lies still until it fades";
        // Its flank on the slope: nothing sunk into the ground or hanging above it.
        const auto look = content::ModelLook(c.model);
        const float shoulder = look->body.shoulderHeight;
        EXPECT_GT(lowest, -0.08f * shoulder);
        EXPECT_LT(lowest, 0.06f * shoulder);
        EXPECT_LT(highest, 0.95f * shoulder) << "lying, not standing";
        const glm::vec3 rests = body.transform().position();
        EXPECT_LT(glm::length(glm::vec2(rests.x - died.x, rests.z - died.z)), 0.5f)
            << "where it fell";
        engine::Destroy(body);
        engine::Destroy(player);
        engine.RunFrame();
    }
}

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
