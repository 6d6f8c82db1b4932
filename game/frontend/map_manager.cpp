#include "game/frontend/map_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/texts.h"
#include "engine/core/world.h"
#include "game/adverts/ads_manager.h"
#include "game/campaign/event_handler_maps.h"
#include "game/common/screen_widgets.h"
#include "game/frontend/map_btn_controller.h"
#include "game/frontend/mission_group_controller.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/top_panel_controller.h"
#include "game/frontend/ui_manager.h"

namespace game {
namespace {

using namespace screen_widgets;

}  // namespace

void MapManager::Awake() {
    Singleton::Awake();
    // The base call can leave this object scheduled for destruction; such an instance must not go
    // on to take the navigator.
    if (gameObject().scheduledForDestruction()) {
        return;
    }
    screenMngr = engine::FindObjectOfType<ScreenManager>();
    if (screenMngr) {
        eventHandlerMaps = screenMngr->GetComponent<EventHandlerMaps>();
    }
}

void MapManager::Start() {
    if (!eventHandlerMaps || !eventHandlerMaps->mapsData) {
        engine::Debug::LogWarning("MapManager: no campaign navigator on the screen registry");
        return;
    }
    EventHandlerMaps& navigator = *eventHandlerMaps;
    UpdateMap(navigator.ActiveMap());
    // Set before UpdateMission, which takes the mission count for the level label and the arrows
    // from this group; with a null group the label would end in "/0" and the next arrow would be
    // disabled.
    ActiveMissionGroup_ = navigator.ActiveMissionGroup();
    UpdateMission(navigator.ActiveMission());
    navigator.MissionChanged.Add(this, &MapManager::UpdateMission);
    navigator.MissionGroupChanged.Add(this, &MapManager::UpdateMissionGroup);
    navigator.MapChanged.Add(this, &MapManager::UpdateMap);
    Bind(btnStart, this, &MapManager::OnPlayClick);

    // Decided once, when the screen opens.
    const std::vector<Maps>& maps = navigator.mapsData->maps;
    // The map's Id doubles as its position in the list. In a list of three, active map 1 gives
    // next = 2, so that map's groups are looked at; active map 2 gives 3, and the size test keeps
    // maps[3] from being read.
    const std::size_t next = ActiveMap_ ? static_cast<std::size_t>(ActiveMap_->Id) + 1 : 0;
    if (ActiveMap_ && next < maps.size() && !maps[next].missionGroups.empty()) {
        Bind(btnMapBack, this, &MapManager::PreviousMap);
        Bind(btnMapNext, this, &MapManager::NextMap);
    } else {
        SetInteractable(btnMapBack, false);
        SetInteractable(btnMapNext, false);
    }
    Bind(btnLevelBack, this, &MapManager::PreviousMission);
    Bind(btnLevelNext, this, &MapManager::NextMission);
    if (btnDaimondReward && AdsManager::Instence) {
        btnDaimondReward->onClick.AddListener(AdsManager::Instence.get(), &AdsManager::GetDaimond);
    }
    // Needs ActiveMap_, which the UpdateMap call above has set.
    SpawnMissionGroups();
    PanelHandler(false);
    // The start button and the detail panel are right from the first frame,
    // not only after the first change.
    PlayButtonHandler();
}

// Takes back the subscriptions made in Start. The navigator belongs to the registry's object, so
// it can outlive this screen.
void MapManager::OnDestroy() {
    if (eventHandlerMaps) {
        eventHandlerMaps->MissionChanged.Remove(this, &MapManager::UpdateMission);
        eventHandlerMaps->MissionGroupChanged.Remove(this, &MapManager::UpdateMissionGroup);
        eventHandlerMaps->MapChanged.Remove(this, &MapManager::UpdateMap);
    }
}

// Switches both panels together so that exactly one is asked to show, and records which one in the
// registry, where the top panel's back button reads it.
void MapManager::PanelHandler(bool val) {
    Show(winMaps, val);
    Show(winMissions, !val);
    if (screenMngr) {
        screenMngr->screens = val ? Screens::MapSelection : Screens::MissionGroups;
    }
}

void MapManager::UpdateMap(Maps* map) {
    ActiveMap_ = map;
    // Without a map the title keeps the last name, although the cached pointer is cleared.
    if (map) {
        Write(MapSelect, map->name);
    }
}

// Only the pointer moves here. The level label and the arrows pick up the new group's size when
// UpdateMission next runs, so they count correctly only if this event comes first.
void MapManager::UpdateMissionGroup(MissionGroups* missionGroup) {
    ActiveMissionGroup_ = missionGroup;
}

// Looks the group up by Id on each call, so the answer does not depend on whether the group event
// has reached this screen yet. Null without a navigator, an active map or an active group; both
// callers test for it.
MissionGroups* MapManager::NavigatorGroup() const {
    if (!eventHandlerMaps || !eventHandlerMaps->ActiveMap() ||
        !eventHandlerMaps->ActiveMissionGroup()) {
        return nullptr;
    }
    return eventHandlerMaps->GetMissionGroupWithId(eventHandlerMaps->ActiveMissionGroup()->Id);
}

void MapManager::UpdateMission(Missions* mission) {
    const MissionGroups* group = NavigatorGroup();
    if (group && group->modeType == Mode::Survival) {
        Write(txtmodeObjective, engine::Texts::Get("map.survival.objective"));
        Write(txtmodeDescription, engine::Texts::Get("map.survival.description"));
        Write(txtSurvivalCoins,
              engine::Texts::Format("map.survival.coins",
                                    {{"coins", std::to_string(survivalKillGold)}}));
        return;
    }
    if (!mission) {
        return;
    }
    ActiveMission_ = mission;
    Write(txtMissionHeader, mission->name);
    Write(txtMissionObjective, mission->missionObjective);
    Write(MissionDescription, mission->Description);
    Write(txtRewardCoins, std::to_string(mission->rewardCoins));
    Write(txtRewardDiamonds, std::to_string(mission->rewardDiamond));
    const std::size_t count = ActiveMissionGroup_ ? ActiveMissionGroup_->missions.size() : 0;
    Write(LevelNumberText,
          engine::Texts::Format("number.ofTotal", {{"value", std::to_string(mission->Id + 1)},
                                                   {"total", std::to_string(count)}}));
    UpdateButtons();
}

// Stops the arrows at the ends of the group: Id 0 disables back, and in a group of eight Id 7
// disables next, since 7 + 1 is not below 8. UpdateMission calls it after storing the mission.
void MapManager::UpdateButtons() {
    if (!ActiveMission_) {
        return;
    }
    const int count =
        ActiveMissionGroup_ ? static_cast<int>(ActiveMissionGroup_->missions.size()) : 0;
    SetInteractable(btnLevelBack, ActiveMission_->Id > 0);
    SetInteractable(btnLevelNext, ActiveMission_->Id + 1 < count);
}

void MapManager::PlayButtonHandler() {
    const MissionGroups* group = NavigatorGroup();
    if (!group) {
        return;
    }
    const bool survival = group->modeType == Mode::Survival;
    Show(ModeDetail, survival);
    Show(MissionDetail, !survival);
    // Nothing on a locked map starts, not even its survival group.
    SetInteractable(btnStart, eventHandlerMaps->CanStartActiveMission());
}

void MapManager::SpawnMissionGroups() {
    obj.clear();
    if (!ActiveMap_ || !missionGroupPrefab) {
        return;
    }
    const std::size_t n = ActiveMap_->missionGroups.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= missionGroupPosition.size() || !missionGroupPosition[i]) {
            // The content has fewer places than the map has groups: the rest cannot be shown.
            engine::Debug::LogWarning("MapManager: no place for mission group button " +
                                      std::to_string(i));
            break;
        }
        const engine::Transform& place = *missionGroupPosition[i];
        engine::GameObject& button =
            engine::Instantiate(*missionGroupPrefab, place.position(), place.rotation(),
                                missionGroupParent ? missionGroupParent.get() : nullptr);
        button.SetName("MissionGroupButton" + std::to_string(i));
        if (const auto controller = button.GetComponent<MissionGroupController>()) {
            Write(controller->txtName, ActiveMap_->missionGroups[i].name);
        }
        if (const auto click = button.GetComponent<engine::ui::Button>()) {
            const engine::Ref<EventHandlerMaps> navigator = eventHandlerMaps;
            const int id = static_cast<int>(i);
            click->onClick.AddListener(this, std::function<void()>([navigator, id] {
                                           if (navigator) {
                                               navigator->ChangeMissionGroup(id);
                                           }
                                       }));
        }
        obj.emplace_back(button);
    }
    if (eventHandlerMaps && eventHandlerMaps->ActiveMissionGroup()) {
        SelectMissionGroup(eventHandlerMaps->ActiveMissionGroup()->Id);
    }
}

// Visits every button, so the old highlight goes out as the new one comes on. An id that matches
// no position turns all of them off.
void MapManager::SelectMissionGroup(int id) {
    for (std::size_t i = 0; i < obj.size(); ++i) {
        if (!obj[i]) {
            continue;
        }
        if (const auto controller = obj[i]->GetComponent<MissionGroupController>()) {
            Show(controller->selectedImage, static_cast<int>(i) == id);
        }
    }
}

void MapManager::ClearMissionGroups() {
    for (const auto& button : obj) {
        if (button) {
            engine::Destroy(*button);
        }
    }
    obj.clear();
}

// Must follow the navigator command: SpawnMissionGroups reads ActiveMap_, which UpdateMap sets
// when the map event arrives. The old buttons go first, while obj still refers to them.
void MapManager::Rebuild() {
    ClearMissionGroups();
    SpawnMissionGroups();
    PlayButtonHandler();
}

// Needs a navigator; Start binds the map arrows only after finding one.
void MapManager::NextMap() {
    eventHandlerMaps->NextMap();
    Rebuild();
}

void MapManager::PreviousMap() {
    eventHandlerMaps->PreviousMap();
    Rebuild();
}

void MapManager::NextMission() {
    PlayClick(SoundManager::other);
    eventHandlerMaps->NextMission();
    // The neighbouring mission may be locked, so the start button is decided again after each
    // step.
    PlayButtonHandler();
}

void MapManager::PreviousMission() {
    PlayClick(SoundManager::other);
    eventHandlerMaps->PreviousMission();
    PlayButtonHandler();
}

// Builds the list afresh on each call, so names, pictures and locks follow the current map data.
void MapManager::SpawnMaps() {
    for (const auto& button : mapObj) {
        if (button) {
            engine::Destroy(*button);
        }
    }
    mapObj.clear();
    if (!eventHandlerMaps || !eventHandlerMaps->mapsData || !missionMapPrefab) {
        return;
    }
    const std::vector<Maps>& maps = eventHandlerMaps->mapsData->maps;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        if (i >= missionMapPosition.size() || !missionMapPosition[i]) {
            engine::Debug::LogWarning("MapManager: no place for map button " + std::to_string(i));
            break;
        }
        // Unlike a group button, a map button becomes a child of its place.
        engine::GameObject& button =
            engine::Instantiate(*missionMapPrefab, missionMapPosition[i].get());
        button.SetName("MapButton" + std::to_string(i));
        const auto controller = button.GetComponent<MapBtnController>();
        if (controller) {
            Write(controller->Name, maps[i].name);
        }
        if (const auto image = button.GetComponent<engine::ui::Image>()) {
            image->SetSprite(maps[i].mapImage);
        }
        const auto click = button.GetComponent<engine::ui::Button>();
        // A locked map gets no click handler and is also made non-interactable below.
        if (click && maps[i].unlock) {
            const engine::Ref<MapManager> screen(this);
            const int index = static_cast<int>(i);
            click->onClick.AddListener(this, std::function<void()>([screen, index] {
                                           if (screen) {
                                               screen->OnMapClick(index);
                                           }
                                       }));
        }
        if (click) {
            click->SetInteractable(maps[i].unlock);
        }
        if (controller) {
            Show(controller->lockImage, !maps[i].unlock);
        }
        mapObj.emplace_back(button);
    }
}

void MapManager::ShowMapList() {
    SpawnMaps();
    PanelHandler(true);
}

// Returns to the mission panel, then selects the map, and rebuilds last so that the new buttons
// are those of the chosen map.
void MapManager::OnMapClick(int index) {
    if (!eventHandlerMaps || !eventHandlerMaps->mapsData || index < 0 ||
        static_cast<std::size_t>(index) >= eventHandlerMaps->mapsData->maps.size()) {
        return;
    }
    PanelHandler(false);
    eventHandlerMaps->SelectMap(index);
    engine::Debug::LogError(std::to_string(index));
    Rebuild();
}

void MapManager::OnPlayClick() {
    // The top panel is an object of its own and would stay on screen if only this one were
    // destroyed.
    if (const auto panel = engine::FindObjectOfType<TopPanelController>()) {
        panel->Dispose();
    }
    UIManager::Instance().InitLoading();
    Dispose();
}

// Destroys the whole game object, not just this component; OnDestroy then drops the subscriptions.
void MapManager::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
