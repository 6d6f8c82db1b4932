/*
 * Lets a control client change scenes, kill a creature or hurt the player, each through a handler
 * that turns a command object into a reply. A handler checks its arguments and the state of the
 * scene first and returns a refusal at the first failure, so a refused command changes nothing.
 * Killing and hurting also need a mission controller in the scene, which they look up afresh on
 * each command; nothing is kept between calls.
 */
#include "app/gameplay_ops.h"

#include <limits>
#include <optional>
#include <string>

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "content/gameplay_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/player_health_system.h"
#include "packages/creature_ai/creature_ai.h"

namespace app {
namespace {

constexpr float kKillRagdollForce = 400.0f;

// Brings both ways of naming a scene down to one build index, so the check for the gameplay scene
// and the load itself are the same for either. The reply carries that index, which a caller who
// gave a name may not know.
Json LoadScene(const Json& command) {
    std::string error;
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    int index = -1;
    // Equal answers mean that both members are there or neither is; past this test exactly one is
    // given.
    if (command.contains("name") == command.contains("index")) {
        return Refused("load_scene", "give \"name\" or \"index\"");
    }
    if (command.contains("name")) {
        const auto name = TextArgument(command, "name", error);
        if (!name) {
            return Refused("load_scene", error);
        }
        index = engine::SceneManager::GetBuildIndexByName(*name);
        if (index < 0) {
            return Refused("load_scene", "no scene named \"" + *name + "\"");
        }
    } else {
        // The indices start at 0: with 5 scenes in the build the last one is 4.
        const auto given = IntegerArgument(command, "index", 0, count - 1, error);
        if (!given) {
            return Refused("load_scene", error);
        }
        index = static_cast<int>(*given);
    }
    // The mission comes from the menu's navigator, which the menu scene brings.
    if (index == engine::SceneManager::GetBuildIndexByName(content::kGameplayScene) &&
        !engine::FindObjectOfType<game::EventHandlerMaps>()) {
        return Refused("load_scene",
                       "the gameplay scene plays the menu's active mission: load MainMenu first");
    }
    engine::SceneManager::LoadScene(index);
    Json reply = Ok();
    reply["index"] = index;
    return reply;
}

// The mission controller of a running gameplay scene, or the reason there is none.
engine::Ref<game::GamePlay> RunningMission(std::string_view op, std::optional<Json>& refusal) {
    // The refusal is filled only when the result is null, so callers may read it only after
    // finding no mission.
    const auto gamePlay = engine::FindObjectOfType<game::GamePlay>();
    if (!gamePlay) {
        refusal = Refused(op, "not in the gameplay scene");
    }
    return gamePlay;
}

// Null while the mission has no player; Kill then measures from the world's origin and passes on a
// null attacker.
engine::Transform* PlayerRoot(const game::GamePlay& gamePlay) {
    return gamePlay.player ? &gamePlay.player->transform() : nullptr;
}

// Finds one victim, by its id or as the nearest living creature of a kind, then deals it damage in
// the player's name. Both searches leave the victim null when nothing fits, which is refused
// before any damage is done.
Json Kill(const Json& command) {
    std::optional<Json> refusal;
    const auto gamePlay = RunningMission("kill", refusal);
    if (!gamePlay) {
        return *refusal;
    }
    if (command.contains("id") == command.contains("kind")) {
        return Refused("kill", "give \"id\" or \"kind\"");
    }
    std::string error;
    engine::Transform* attacker = PlayerRoot(*gamePlay);
    engine::Ref<creature_ai::CreatureAI> victim;
    if (command.contains("id")) {
        const auto id =
            IntegerArgument(command, "id", 0, std::numeric_limits<std::int64_t>::max(), error);
        if (!id) {
            return Refused("kill", error);
        }
        // Dead creatures are matched as well, so that an unknown id and a creature that is dead
        // already get different refusals.
        for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
            if (creature->gameObject().GetInstanceID() == static_cast<engine::ObjectId>(*id)) {
                victim = creature;
            }
        }
        if (!victim) {
            return Refused("kill", "no creature with id " + std::to_string(*id));
        }
        if (!victim->alive()) {
            return Refused("kill", "creature " + std::to_string(*id) + " is dead already");
        }
    } else {
        const auto kindName = TextArgument(command, "kind", error);
        if (!kindName) {
            return Refused("kill", error);
        }
        const auto kind = game::AnimaltypeFromName(*kindName);
        if (!kind) {
            return Refused("kill", "unknown kind \"" + *kindName + "\"");
        }
        const glm::vec3 from = attacker != nullptr ? attacker->position() : glm::vec3(0.0f);
        // Infinity lets the first fitting creature win whatever its distance. After that only a
        // strictly nearer one replaces it: of creatures at 30, 12 and 12 metres the second is
        // taken.
        float nearest = std::numeric_limits<float>::infinity();
        for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
            const auto handler = creature->GetComponent<game::AiAnimalControler>();
            // The kind is read from the handler component, so a creature without one cannot be
            // matched by kind.
            if (!creature->alive() || !handler || handler->animaltype != *kind) {
                continue;
            }
            const float distance = glm::distance(from, creature->transform().position());
            if (distance < nearest) {
                nearest = distance;
                victim = creature;
            }
        }
        if (!victim) {
            return Refused("kill", "no living " + *kindName);
        }
    }
    // With "kind" the caller does not know which creature was picked, so the reply names it.
    const engine::ObjectId id = victim->gameObject().GetInstanceID();
    // The damage equals the health left, 80 for a creature with 80, but is at least 1, so a living
    // creature whose health reads 0 is still dealt a hit. Whether it died is read back afterwards,
    // not assumed.
    victim->Damage(std::max(victim->CurrentHealth, 1), attacker, kKillRagdollForce, false);
    Json reply = Ok();
    reply["id"] = id;
    reply["alive"] = victim->alive();
    return reply;
}

// Takes the amount off through the player's own health component and replies with the health that
// remains after the hit. An amount of 0 passes the range check.
Json HurtPlayer(const Json& command) {
    std::optional<Json> refusal;
    const auto gamePlay = RunningMission("hurt_player", refusal);
    if (!gamePlay) {
        return *refusal;
    }
    std::string error;
    const auto amount = IntegerArgument(command, "amount", 0, 1000000, error);
    if (!amount) {
        return Refused("hurt_player", error);
    }
    // A mission without a player and a player without a health component both end up null here and
    // share one refusal.
    const auto health =
        gamePlay->player ? gamePlay->player->GetComponentInChildren<game::PlayerHealthSystem>(true)
                         : nullptr;
    if (!health) {
        return Refused("hurt_player", "the player's animal is not in the world yet");
    }
    health->DamagePlayer(static_cast<int>(*amount));
    Json reply = Ok();
    reply["health"] = health->CurrentHealth;
    return reply;
}

}  // namespace

void AddGameplayOps(ControlProtocol& protocol) {
    protocol.Add("load_scene", &LoadScene);
    protocol.Add("kill", &Kill);
    protocol.Add("hurt_player", &HurtPlayer);
}

}  // namespace app
