#pragma once
// The map and mission selection screen: a view over the campaign navigator.
// Every choice (map, mission group, mission) is a navigator command, and the
// screen redraws itself from the navigator's three events; it stores nothing.
// Two panels: the map list (one button per map, locked maps with their lock)
// and the mission panel (the active map's group buttons, the mission's
// details or the survival texts, mission and map arrows, the start button).
// It opens on the mission panel with the start button and the details already
// right for the navigator's selection. The start button starts a survival
// group or an unlocked mission of an unlocked map, and nothing else; it leaves
// through the loading window and the navigator carries the selection into the
// mission. The arrows may show a locked map or mission; leaving by the top
// panel's back puts the navigator back on the selection screen's choice.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/campaign/maps_data.h"
#include "game/campaign/mission_group_screen.h"
#include "game/common/singleton.h"

namespace game {

class EventHandlerMaps;
class ScreenManager;

class MapManager : public Singleton<MapManager, MissionGroupScreen> {
public:
    engine::Ref<engine::GameObject> winMaps;
    engine::Ref<engine::GameObject> winMissions;
    engine::Ref<engine::GameObject> MissionDetail;
    engine::Ref<engine::GameObject> ModeDetail;
    engine::Ref<engine::Transform> missionGroupParent;
    engine::Ref<engine::GameObject> missionGroupPrefab;  // carries a MissionGroupController
    // Where group button i goes; one for every group of the largest map.
    std::vector<engine::Ref<engine::Transform>> missionGroupPosition;
    engine::Ref<engine::GameObject> missionMapPrefab;                // carries a MapBtnController
    std::vector<engine::Ref<engine::Transform>> missionMapPosition;  // one per map
    engine::Ref<engine::ui::Button> btnMapBack;
    engine::Ref<engine::ui::Button> btnMapNext;
    engine::Ref<engine::ui::Button> btnLevelBack;
    engine::Ref<engine::ui::Button> btnLevelNext;
    engine::Ref<engine::ui::Button> btnStart;
    engine::Ref<engine::ui::Button> btnDaimondReward;  // the advert that pays diamonds
    engine::Ref<engine::ui::Text> txtMissionHeader;
    engine::Ref<engine::ui::Text> txtMissionObjective;
    engine::Ref<engine::ui::Text> txtRewardCoins;
    engine::Ref<engine::ui::Text> txtRewardDiamonds;
    engine::Ref<engine::ui::Text> MapSelect;
    engine::Ref<engine::ui::Text> LevelNumberText;  // "3/8"
    engine::Ref<engine::ui::Text> MissionDescription;
    engine::Ref<engine::ui::Text> txtSurvivalCoins;
    engine::Ref<engine::ui::Text> txtmodeDescription;
    engine::Ref<engine::ui::Text> txtmodeObjective;
    int survivalKillGold = 0;  // what a survival kill earns, as txtSurvivalCoins tells; content
    std::vector<engine::Ref<engine::GameObject>> obj;     // group buttons on screen, by group
    std::vector<engine::Ref<engine::GameObject>> mapObj;  // map buttons, by map
    Maps* ActiveMap_ = nullptr;
    MissionGroups* ActiveMissionGroup_ = nullptr;
    Missions* ActiveMission_ = nullptr;
    engine::Ref<EventHandlerMaps> eventHandlerMaps;
    engine::Ref<ScreenManager> screenMngr;

    void OnPlayClick();
    void NextMap();
    void PreviousMap();
    void NextMission();
    void PreviousMission();
    void OnMapClick(int index);  // an index past the list does nothing
    void SpawnMaps();
    void PanelHandler(bool val);  // true: map list; false: mission panel
    void ShowMapList();           // SpawnMaps, then the map list
    void PlayButtonHandler() override;
    void SelectMissionGroup(int id) override;
    void Dispose();

    void UpdateMap(Maps* map);
    void UpdateMissionGroup(MissionGroups* missionGroup);
    void UpdateMission(Missions* mission);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SpawnMissionGroups();
    void ClearMissionGroups();
    void UpdateButtons();
    void Rebuild();  // the group buttons and the start button after a change of map
    MissionGroups* NavigatorGroup() const;
};

}  // namespace game
