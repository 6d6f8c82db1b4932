#pragma once
// The campaign navigator: the one place that knows which map, mission group
// and mission are active. When created it applies the stored progress record
// to the campaign and chooses the starting selection; afterwards it moves the
// selection on request and announces every change. The map screen drives it
// and redraws itself from its events; the gameplay scene plays its active
// mission, so its game object survives the change from the menu (dontDestroy).
//
// The active pointers point into the shared campaign records (whose shape never
// changes), so flags read through them are always current. Events are raised
// inside the command, after the pointer has changed: a handler of MapChanged
// runs before the group and mission follow.

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/campaign/maps_data.h"
#include "game/common/singleton.h"

namespace game {

using MapDelegate = engine::Event<Maps*>;                    // (map)
using MissionGroupDelegate = engine::Event<MissionGroups*>;  // (missionGroup)
using MissionDelegate = engine::Event<Missions*>;            // (missionp)

class EventHandlerMaps : public Singleton<EventHandlerMaps> {
public:
    engine::Ref<MapsData> mapsData;  // taken at creation from the bootstrap (CampaignSource)
    bool isGamePlay = false;         // set by the result window's next button; nothing reads it
    MapDelegate MapChanged;
    MissionGroupDelegate MissionGroupChanged;
    MissionDelegate MissionChanged;
    std::string SavedLevelDataJson;  // the progress record as read at creation

    Maps* ActiveMap() const { return _activeMap; }
    MissionGroups* ActiveMissionGroup() const { return _missionGroup; }
    Missions* ActiveMission() const { return _mission; }
    // Store, then raise the matching event: "becomes active".
    void SetActiveMap(Maps* map);
    void SetActiveMissionGroup(MissionGroups* missionGroup);
    void SetActiveMission(Missions* mission);
    void OnMapChanged();
    void OnMissionGroupChanged();
    void OnMissionChanged();

    // Queries; nullptr stands for none. Survival groups are never won, so where
    // to start is chosen among the story groups: a map whose story groups are
    // all completed is complete, and on a map whose stories are all won the
    // choice is its last story group.
    Maps* GetFirstIncompleteMap() const;
    MissionGroups* GetFirstIncompleteMissionGroup(Maps* map) const;
    Missions* GetFirstIncompleteMission(MissionGroups* missionGroup) const;
    // Whether a start button may start the active selection: its map is
    // unlocked, and it is a survival group (whatever its own flag) or an
    // unlocked mission.
    bool CanStartActiveMission() const;
    MissionGroups* GetMissionGroupWithId(int id) const;  // in the active map
    Maps* GetMapWithName(std::string_view name) const;
    Maps* GetMapWithId(int id) const;

    // Applies SavedLevelDataJson (member "Maps" + name) to the campaign's
    // flags. A record read with repairs is kept aside by the campaign's next
    // save, which would otherwise replace it.
    void ParseAllLevels(std::string_view name);
    // Positions given to SelectMap, SelectMission and ChangeMissionGroup must
    // exist; the next/previous commands guard their own ends.
    void SelectMap(int id);
    void NextMap();
    void PreviousMap();
    // Activates the first incomplete map: the start choice.
    void UpdateSelectedMission();
    void ChangeMissionGroup(int id);
    void NextMission();
    void PreviousMission();
    // Raises MissionChanged, then unlocks and selects the mission.
    void SelectMission(int id);

protected:
    void Awake() override;

private:
    void ActivateMap(Maps& map);

    Maps* _activeMap = nullptr;
    MissionGroups* _missionGroup = nullptr;
    Missions* _mission = nullptr;
};

}  // namespace game
