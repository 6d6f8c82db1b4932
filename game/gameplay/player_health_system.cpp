/*
 * Counts the player's health and drives what follows a hit. DamagePlayer lowers the count, updates
 * the HUD, raises DamageEvent and hands the damage to the body; at 0 or below it calls
 * PlayerDeath, which raises DeathEvent, sets the animal's state and fails the mission.
 */
#include "game/gameplay/player_health_system.h"

#include "engine/core/game_object.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/game_play_ui_handler.h"
#include "game/state/player_data_manager.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/creature_ai/top_down_character_controller.h"

namespace game {

void PlayerHealthSystem::Start() {
    // Has to run before the first hit: until then the health is 0 and a hit would count as death.
    StartingHealth = PlayerDataManager::Instance().playerData->player.maxHealth;
    CurrentHealth = StartingHealth;
}

void PlayerHealthSystem::DamagePlayer(int DamageAmount) {
    CurrentHealth -= DamageAmount;
    GamePlayUIHandler::Instance().UpdateHealth(CurrentHealth, StartingHealth);
    DamageEvent.Invoke();
    if (const auto body = GetComponent<creature_ai::TopDownCharacterController>()) {
        body->Damage(DamageAmount);
    }
    if (CurrentHealth > 0) {
        return;
    }
    // A hit of 30 on 20 health leaves -10, so both the count and the HUD are brought back to 0.
    CurrentHealth = 0;
    GamePlayUIHandler::Instance().UpdateHealth(0, StartingHealth);
    PlayerDeath();
}

void PlayerHealthSystem::PlayerDeath() {
    DeathEvent.Invoke();
    GamePlay& gamePlay = GamePlay::Instance();
    if (gamePlay.player) {
        if (const auto controller =
                gamePlay.player->GetComponentInParent<animal_controller::AnimalController>()) {
            controller->SetState(gamePlay.stateID);
        }
    }
    gamePlay.MissionFailed();
}

}  // namespace game
