#include "game/gameplay/ai_animal_controler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/campaign/event_handler_maps.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/hunt_notices.h"
#include "game/gameplay/player_feedback.h"
#include "game/state/global_value.h"
#include "game/state/player_data_manager.h"

namespace game {

void AiAnimalControler::AnimalDead() {
    GamePlay& gamePlay = GamePlay::Instance();
    gamePlay.DisplayTotalKills += 1;
    PlayerDataManager::Instance().playerData->player.maxHuntAnimal += 1;
    GlobalValue::SetTotalKills(GlobalValue::TotalKills() + 1);
    if (HuntNotices* notices = HuntNotices::Find()) {
        notices->ShowKill();
    }
    if (const auto voice =
            gamePlay.player ? gamePlay.player->GetComponent<PlayerFeedback>() : nullptr) {
        voice->Call();
    }
    engine::Debug::Log("kILLED ENEMY");
    const MissionGroups* group = EventHandlerMaps::Instance().ActiveMissionGroup();
    if (group != nullptr && group->modeType == Mode::Survival) {
        gamePlay.Totalkills();
        StartCoroutine(DestroyAi());
        return;
    }
    Missions* mission = gamePlay.ActiveMission();
    if (mission == nullptr) {
        return;
    }
    for (std::size_t v = 0; v < mission->animals.size(); ++v) {
        Animals& entry = mission->animals[v];
        if (entry.iskilled) {
            continue;
        }
        engine::Debug::Log("kILLED ENEMY111");
        if (entry.type != animaltype) {
            continue;
        }
        engine::Debug::Log("kILLED ENEMY22");
        gamePlay.NoOFAnimals += 1;
        if (v < gamePlay.AiSpawnImage.size() && gamePlay.AiSpawnImage[v]) {
            gamePlay.AiSpawnImage[v]->gameObject().SetActive(false);
        }
        entry.iskilled = true;
        if (gamePlay.NoOFAnimals >= static_cast<int>(mission->animals.size())) {
            StartCoroutine(KillAllEnemy());
            engine::Debug::Log("kILLED ENEMY333");
        }
        // Each entry spawned its own creature: one death is one entry.
        break;
    }
}

engine::Routine AiAnimalControler::KillAllEnemy() {
    co_await engine::WaitForSeconds{winDelay};
    GamePlay::Instance().MissionSuccess();
    engine::Debug::Log("kILLED ENEMY444");
}

engine::Routine AiAnimalControler::DestroyAi() {
    co_await engine::WaitForSeconds{survivalBodyTime};
    engine::Destroy(gameObject());
}

}  // namespace game
