// Fights between the gameplay scene's own animals, as its templates make them: where the player's
// bite lands, and that the player's animal never stands inside its prey.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/game_content.h"
#include "content/gameplay_scene_name.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/terrain/terrain.h"
#include "engine/ui/ui_module.h"
#include "game/gameplay/game_play.h"
#include "packages/creature_ai/creature_ai.h"
#include "tests/support/game_world.h"

namespace {

using engine::Input;
using engine::KeyCode;

constexpr float kPlayerRadius = 0.5f;  // the player's animals' body

// The hunt on the first map, the briefing closed (the radar the creatures report to is up).
class Fights : public testing::Test {
protected:
    Fights() {
        engine::PhysicsModule::Install();
        engine::ui::UiModule::Install();
        EXPECT_EQ(content::Install(), std::nullopt);
        engine::SceneManager::LoadScene("MainMenu");
        world.engine().RunFrames(2);
        engine::SceneManager::LoadScene(content::kGameplayScene);
        world.engine().RunFrames(2);
        game::GamePlay::Instance().CloseDailoge();
        world.engine().RunFrames(1);
    }

    engine::Transform& Player() { return game::GamePlay::Instance().player->transform(); }

    // A creature of the scene's own template standing still (its brain off) `distance` metres
    // from the player's middle, `degrees` right of where the player faces, on the ground.
    creature_ai::CreatureAI& Prey(const char* model, float distance, float degrees) {
        const engine::Transform& player = Player();
        const float angle =
            std::atan2(player.forward().x, player.forward().z) + glm::radians(degrees);
        glm::vec3 at =
            player.position() + distance * glm::vec3(std::sin(angle), 0, std::cos(angle));
        at.y = engine::Terrain::activeTerrain()->SampleHeight(at);
        engine::GameObject& creature = engine::Instantiate(
            *game::GamePlay::Instance().models->Find(model), at, glm::quat(1, 0, 0, 0));
        const auto ai = creature.GetComponent<creature_ai::CreatureAI>();
        ai->SetEnabled(false);
        return *ai;
    }

    static float BodyRadius(const creature_ai::CreatureAI& creature) {
        return 0.5f * std::clamp(std::cbrt(creature.stats.mass / 200.0f), 0.6f, 2.2f);
    }

    testing_support::GameWorld world;
};

TEST_F(Fights, ABiteLandsAnywhereFromTouchingToTheReachOfTheJawsAndNowhereElse) {
    // The jaws reach 2 m ahead of the animal's middle: 1.5 m past its body.
    struct Case {
        const char* what;
        float degrees;
        float gap;  // metres between the two bodies
        bool lands;
    };
    const Case cases[] = {
        {"touching, in front", 0.0f, 0.0f, true},
        {"pressed into it, in front", 0.0f, -0.3f, true},
        {"touching, at the shoulder", 90.0f, 0.0f, true},
        {"touching, half right", 45.0f, 0.0f, true},
        {"a stride off, half left", -45.0f, 0.6f, true},
        {"at the reach of the jaws, in front", 0.0f, 1.4f, true},
        {"touching, behind", 180.0f, 0.0f, false},
        {"past the reach, in front", 0.0f, 1.8f, false},
    };
    for (const char* model : {"models/cheetah", "models/zebra", "models/elephant"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            creature_ai::CreatureAI& probe = Prey(model, 100.0f, 0.0f);
            const float touching = kPlayerRadius + BodyRadius(probe);
            engine::Destroy(probe.gameObject());
            world.engine().RunFrames(1);
            creature_ai::CreatureAI& prey = Prey(model, touching + c.gap, c.degrees);
            world.engine().RunFrames(2);
            const int before = prey.CurrentHealth;
            Input::SetKey(KeyCode::Space, true);
            world.engine().RunFrames(36);  // a whole attack: wind-up and hit window
            Input::SetKey(KeyCode::Space, false);
            world.engine().RunFrames(60);  // and its cool-down
            EXPECT_EQ(prey.CurrentHealth < before, c.lands)
                << "health " << before << " -> " << prey.CurrentHealth << " at "
                << glm::distance(prey.transform().position(), Player().position()) << " m";
            engine::Destroy(prey.gameObject());
            world.engine().RunFrames(1);
        }
    }
}

TEST_F(Fights, ThePlayersAnimalStopsAgainstItsPreyAndIsPushedOutOfIt) {
    for (const char* model : {"models/cheetah", "models/elephant"}) {
        SCOPED_TRACE(model);
        creature_ai::CreatureAI& prey = Prey(model, 6.0f, 0.0f);
        const float touching = kPlayerRadius + BodyRadius(prey);
        const auto flat = [&] {
            const glm::vec3 d = prey.transform().position() - Player().position();
            return glm::length(glm::vec2(d.x, d.z));
        };
        float closest = flat();
        Input::SetKey(KeyCode::W, true);
        for (int frame = 0; frame < 120; ++frame) {
            world.engine().RunFrame();
            closest = std::min(closest, flat());
        }
        Input::SetKey(KeyCode::W, false);
        EXPECT_GE(closest, touching - 0.05f) << "ran into it";
        EXPECT_LT(flat(), touching + 0.3f) << "up against it";

        // Dropped right onto the player, it is shoved out at once.
        prey.transform().SetPosition(Player().position() + 0.2f * Player().forward());
        world.engine().RunFrames(3);
        EXPECT_GE(flat(), touching - 0.05f);
        engine::Destroy(prey.gameObject());
        world.engine().RunFrames(1);
    }
}

}  // namespace
