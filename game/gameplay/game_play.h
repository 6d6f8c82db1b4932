#pragma once
// The mission controller of the gameplay scene: it plays the navigator's active
// mission. At start it places the player's animal and shows the briefing;
// closing the briefing spawns one creature per target entry at random spawn
// points with one HUD icon each. It holds the mission's earnings and kill
// counters (written by the kill handlers), ends the mission (success, failure),
// pays the earnings with the level-up rule and moves the campaign on.
//
// Economy by the active group's mode: a story mission pays its rewards on
// success only; a survival run earns per kill and is paid on the player's
// death or when it is left through a window's home button, once.

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/adverts/mission_rewards.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/common/singleton.h"
#include "game/gameplay/mission_economy.h"
#include "game/gameplay/model_templates.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/player_data_manager.h"
#include "packages/animal_controller/state_id.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace engine::audio {
class AudioSource;
}

namespace game {

class GamePlay : public Singleton<GamePlay>, public MissionRewards {
public:
    engine::Ref<CharactersData> playersData;
    engine::Ref<MapsData> mapsData;  // the navigator's campaign
    engine::Ref<engine::Transform> playerPos;
    engine::Ref<engine::GameObject> winTopGamePlay;  // window templates
    engine::Ref<engine::GameObject> winLevelUp;
    engine::Ref<engine::GameObject> winLevelFailed;
    engine::Ref<engine::GameObject> DailogCanvas;
    engine::Ref<engine::GameObject> MObileCanvas;
    engine::Ref<engine::ui::Text> DailogText;
    engine::Ref<engine::ui::Text> txtObjective;  // the briefing's "Hunt 1 gazelle"
    engine::Ref<engine::audio::AudioSource> BGSound;
    engine::Ref<engine::audio::AudioSource> AttackSound;
    engine::Ref<engine::GameObject> player;
    animal_controller::StateId stateID = animal_controller::StateId::Death;
    std::vector<engine::Ref<engine::Transform>> Location;  // at least one
    int NoOFAnimals = 0;
    int TotalMission = 0;
    int TotalMissionGroup = 0;
    int TotalMap = 0;
    int locs = 0;
    int Gold = 0;
    int Daimond = 0;
    int RewardXp = 0;
    int DisplayTotalKills = 0;
    engine::Ref<EventHandlerMaps> eventHandlerMaps;
    engine::Ref<PlayerDataManager> playerDataManager;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;
    engine::Ref<engine::GameObject> TargetAiCanvas;
    engine::Ref<engine::GameObject> AiImage;  // icon template
    // One slot per target entry, in entry order; at least as many as the
    // longest target list (the content checks it).
    std::vector<engine::Ref<engine::Transform>> AiImagePosition;
    std::vector<engine::Ref<engine::ui::Image>> AiSpawnImage;
    engine::Ref<engine::GameObject> Vron;
    int id = 0;  // 1 once a failure has been handled

    // The templates behind the campaign's and catalogue's model names.
    engine::Ref<ModelTemplates> models;
    PlayerTuning tuning;     // content
    MissionEconomy economy;  // content
    // Scene set-up that needs the player's animal and the HUD overlay (the
    // skill bar); runs at start once both exist.
    std::function<void(engine::GameObject& player, engine::GameObject& hud)> playerReady;

    // The briefing's objective: "Hunt 2 zebras and 1 gazelle", the kinds in the order the
    // targets list them.
    std::string Objective() const;
    void InitPlayer(int index);
    void CloseDailoge();
    void SpawnAi();
    void AttacksoundPlay();
    void Totalkills();
    void MissionSuccess();
    void MissionFailed();
    // Pays Gold, Daimond and RewardXp (again on every call) and applies the
    // level-up rule: at most one level per call, surplus experience dropped.
    void LevelSystem();
    void UnlockNextLevel() override;
    void Doublerewards() override;
    // The skip advert's restart: the gameplay scene again, with the mission the
    // navigator moved on to.
    void RestartWithNextMission() override;
    // The home buttons' survival payment: what the earnings hold beyond what
    // has been paid already, so a run is never paid twice by leaving it.
    void PayUnpaidEarnings();

    // The mission this scene plays: the navigator's active selection when the
    // scene loaded, looked up by position in mapsData; null when the navigator
    // had none. A win moves the navigator on, but kills behind the success
    // window still count against the mission that was won (whose targets are
    // all killed), never against the next one.
    MissionGroups* ActiveGroup() const { return playedGroup; }
    Missions* ActiveMission() const { return playedMission; }
    bool IsSurvival() const;
    // GlobalValue::CurrentPlayer, or 0 when that is no animal of the catalogue.
    int PlayedCharacter() const;

protected:
    void Awake() override;
    void Start() override;

private:
    PlayerData* Profile() const;  // the shared profile (null in a scene without one)
    void Pay(int gold, int diamond, int xp);
    void ProgressGroupAndMap();

    MissionGroups* playedGroup = nullptr;
    Missions* playedMission = nullptr;
    int paidGold = 0;
    int paidDaimond = 0;
    int paidXp = 0;
};

}  // namespace game
