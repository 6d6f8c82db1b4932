#include "game/gameplay/gameplay_snapshot.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/creature_animator.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/player_health_system.h"
#include "game/gameplay/popup_handler.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/creature_ai/creature_ai.h"

namespace game {
namespace {

using engine::storage::Json;

Json Vector(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// Looked up, never created: outside the gameplay scene there is none.
engine::Ref<GamePlay> LiveGamePlay() {
    return engine::FindObjectOfType<GamePlay>();
}

// Removes one trailing "(Clone)": "winPause(Clone)" becomes "winPause". A name without that ending
// comes back unchanged, even if it has the text further in.
std::string WithoutClone(std::string name) {
    constexpr std::string_view kClone = "(Clone)";
    if (name.size() >= kClone.size() && name.ends_with(kClone)) {
        name.resize(name.size() - kClone.size());
    }
    return name;
}

// {"name": "walk", "phase": 0.4}: what the object's animator plays; null without one.
Json AnimationOf(const engine::GameObject& object) {
    const auto animator = object.GetComponentInChildren<engine::render::CreatureAnimator>(true);
    if (!animator || animator->animationName().empty()) {
        return Json();
    }
    return {{"name", std::string(animator->animationName())},
            {"phase", animator->animationPhase()}};
}

}  // namespace

Json MissionSnapshot() {
    const auto gamePlay = LiveGamePlay();
    if (!gamePlay) {
        return Json();
    }
    // Stays an empty array when no mission is active, so "targets" is a list whenever the snapshot
    // itself is not null.
    Json targets = Json::array();
    if (const Missions* mission = gamePlay->ActiveMission()) {
        for (const Animals& entry : mission->animals) {
            targets.push_back({{"type", AnimaltypeName(entry.type)}, {"iskilled", entry.iskilled}});
        }
    }
    // The keys are part of the reply's format, spelling included; renaming one here, "Daimond" for
    // example, changes what readers of the protocol must look up.
    return {{"Gold", gamePlay->Gold},
            {"Daimond", gamePlay->Daimond},
            {"RewardXp", gamePlay->RewardXp},
            {"DisplayTotalKills", gamePlay->DisplayTotalKills},
            {"NoOFAnimals", gamePlay->NoOFAnimals},
            {"id", gamePlay->id},
            {"targets", targets}};
}

Json PlayerSnapshot() {
    const auto gamePlay = LiveGamePlay();
    if (!gamePlay || !gamePlay->player) {
        return Json();
    }
    const engine::GameObject& player = *gamePlay->player;
    Json snapshot = Json::object();
    const auto health = player.GetComponentInChildren<PlayerHealthSystem>(true);
    snapshot["health"] = health ? Json(health->CurrentHealth) : Json();
    snapshot["startingHealth"] = health ? Json(health->StartingHealth) : Json();
    snapshot["position"] = Vector(player.transform().position());
    const auto controller =
        player.GetComponentInChildren<animal_controller::AnimalController>(true);
    snapshot["state"] =
        controller ? Json(animal_controller::StateName(controller->state())) : Json();
    snapshot["animation"] = AnimationOf(player);
    snapshot["stamina"] = controller ? Json(controller->stamina()) : Json();
    return snapshot;
}

Json CreaturesSnapshot() {
    if (!LiveGamePlay()) {
        return Json();
    }
    Json creatures = Json::array();
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        const auto handler = creature->GetComponent<AiAnimalControler>();
        creatures.push_back(
            {{"id", creature->gameObject().GetInstanceID()},
             {"kind", handler ? Json(AnimaltypeName(handler->animaltype)) : Json(creature->kind)},
             {"health", creature->CurrentHealth},
             {"alive", creature->alive()},
             {"position", Vector(creature->transform().position())},
             {"target", handler && handler->isTarget},
             {"animation", AnimationOf(creature->gameObject())}});
    }
    return creatures;
}

Json WindowsSnapshot() {
    if (!LiveGamePlay()) {
        return Json();
    }
    Json windows = Json::array();
    for (const auto& popup : engine::FindObjectsOfType<PopupHandler>()) {
        // The popup component may sit below the window's top object, so the root's name is the one
        // reported. Two popups under one root would list that name twice.
        windows.push_back(WithoutClone(popup->transform().root().name()));
    }
    return windows;
}

}  // namespace game
