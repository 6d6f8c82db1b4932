#include "game/campaign/event_handler_maps.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/json.h"
#include "engine/storage/quarantine.h"
#include "game/campaign/campaign_source.h"
#include "game/campaign/mission_group_screen.h"
#include "game/campaign/progress_record.h"
#include "game/state/global_value.h"

namespace game {
namespace {

// The sign is tested before the cast, which would turn -1 into a huge index. The result refers to
// the campaign's own record, so writes through it are lasting.
template <class Record>
Record& At(std::vector<Record>& list, int position, const char* what) {
    KESTROVA_ASSERT(position >= 0 && static_cast<std::size_t>(position) < list.size(), what);
    return list[static_cast<std::size_t>(position)];
}

// Gives a pointer into the list itself, valid while the list keeps its shape, or null if nothing
// matches.
template <class Record, class Match>
Record* FirstWhere(std::vector<Record>& list, Match match) {
    const auto found = std::find_if(list.begin(), list.end(), match);
    return found == list.end() ? nullptr : &*found;
}

bool IsStory(const MissionGroups& group) {
    return group.modeType == Mode::MissionMode;
}

// A record that cannot be parsed is kept in the data folder, never dropped:
// the next save replaces the preference, and the player's progress would be
// gone with it.
void KeepAside(const std::string& record, const std::string& error) {
    engine::storage::SetAside(engine::Application::persistentDataPath() + "/SaveMapData", record,
                              "the stored progress record is not valid JSON: " + error +
                                  "; the campaign keeps its flags");
}

}  // namespace

void EventHandlerMaps::Awake() {
    Singleton::Awake();
    const engine::Ref<CampaignSource> bootstrap = engine::FindObjectOfType<CampaignSource>();
    if (!bootstrap || !bootstrap->Campaign()) {
        engine::Debug::LogError("EventHandlerMaps: no MyInitializer with a campaign is loaded");
        return;
    }
    mapsData = bootstrap->Campaign();
    SavedLevelDataJson = GlobalValue::SaveMapData();
    ParseAllLevels("");
    SelectMap(0);
    ChangeMissionGroup(0);
    UpdateSelectedMission();
}

void EventHandlerMaps::SetActiveMap(Maps* map) {
    _activeMap = map;
    MapChanged.Invoke(_activeMap);
}

void EventHandlerMaps::SetActiveMissionGroup(MissionGroups* missionGroup) {
    _missionGroup = missionGroup;
    MissionGroupChanged.Invoke(_missionGroup);
}

void EventHandlerMaps::SetActiveMission(Missions* mission) {
    _mission = mission;
    MissionChanged.Invoke(_mission);
}

// This and the next two methods raise the event again for the current record without changing the
// selection.
void EventHandlerMaps::OnMapChanged() {
    MapChanged.Invoke(_activeMap);
}

void EventHandlerMaps::OnMissionGroupChanged() {
    MissionGroupChanged.Invoke(_missionGroup);
}

void EventHandlerMaps::OnMissionChanged() {
    MissionChanged.Invoke(_mission);
}

// A survival group is never won: counted here, it would hold every start on
// its map for good.
Maps* EventHandlerMaps::GetFirstIncompleteMap() const {
    if (!mapsData || mapsData->maps.empty()) {
        return nullptr;
    }
    Maps* map = FirstWhere(mapsData->maps, [](const Maps& m) {
        return std::any_of(
            m.missionGroups.begin(), m.missionGroups.end(),
            [](const MissionGroups& group) { return IsStory(group) && !group.Completed; });
    });
    return map != nullptr ? map : &mapsData->maps.back();
}

MissionGroups* EventHandlerMaps::GetFirstIncompleteMissionGroup(Maps* map) const {
    if (map == nullptr || map->missionGroups.empty()) {
        return nullptr;
    }
    std::vector<MissionGroups>& groups = map->missionGroups;
    MissionGroups* group = FirstWhere(groups, [](const MissionGroups& g) {
        return IsStory(g) && !g.missions.empty() && !g.missions.back().Completed;
    });
    if (group != nullptr) {
        return group;
    }
    // Every story won: the last story group, to play again; a map of survival
    // groups only has nothing else to offer.
    const auto lastStory = std::find_if(groups.rbegin(), groups.rend(), IsStory);
    return lastStory != groups.rend() ? &*lastStory : &groups.back();
}

// Looks at each mission in turn: done, open, done gives the one at position 1. If all are done,
// the last is given, so a finished group can still be played.
Missions* EventHandlerMaps::GetFirstIncompleteMission(MissionGroups* missionGroup) const {
    engine::Debug::Log("MissionGroups whats print ");
    if (missionGroup == nullptr || missionGroup->missions.empty()) {
        return nullptr;
    }
    Missions* mission =
        FirstWhere(missionGroup->missions, [](const Missions& m) { return !m.Completed; });
    return mission != nullptr ? mission : &missionGroup->missions.back();
}

bool EventHandlerMaps::CanStartActiveMission() const {
    if (_activeMap == nullptr || _missionGroup == nullptr || !_activeMap->unlock) {
        return false;
    }
    return !IsStory(*_missionGroup) || (_mission != nullptr && _mission->unlock);
}

// Searches by Id, so an unknown number gives null where a lookup by position would fail an
// assertion.
MissionGroups* EventHandlerMaps::GetMissionGroupWithId(int id) const {
    if (_activeMap == nullptr) {
        return nullptr;
    }
    return FirstWhere(_activeMap->missionGroups,
                      [id](const MissionGroups& group) { return group.Id == id; });
}

Maps* EventHandlerMaps::GetMapWithName(std::string_view name) const {
    if (!mapsData) {
        return nullptr;
    }
    return FirstWhere(mapsData->maps, [name](const Maps& map) { return map.name == name; });
}

Maps* EventHandlerMaps::GetMapWithId(int id) const {
    if (!mapsData) {
        return nullptr;
    }
    return FirstWhere(mapsData->maps, [id](const Maps& map) { return map.Id == id; });
}

void EventHandlerMaps::ParseAllLevels(std::string_view name) {
    if (SavedLevelDataJson.empty()) {
        return;
    }
    std::string error;
    const auto record = engine::storage::ParseJson(SavedLevelDataJson, &error);
    if (!record) {
        KeepAside(SavedLevelDataJson, error);
        return;
    }
    if (ApplyProgressRecord(*record, name, *mapsData)) {
        mapsData->KeepAsideBeforeNextSave(SavedLevelDataJson);
    }
    engine::Debug::Log(engine::storage::WriteSingleLineJson(*record));
}

// A map without groups makes both the group and the mission null; their events are still raised,
// so handlers must accept null.
void EventHandlerMaps::ActivateMap(Maps& map) {
    SetActiveMap(&map);
    MissionGroups* group = GetFirstIncompleteMissionGroup(&map);
    SetActiveMissionGroup(group);
    SetActiveMission(GetFirstIncompleteMission(group));
}

void EventHandlerMaps::SelectMap(int id) {
    ActivateMap(At(mapsData->maps, id, "SelectMap: no map at that position"));
}

// On the last map this does nothing and raises no event. With three maps, Id 1 leads to position
// 2, while Id 2 gives 3 and stops.
void EventHandlerMaps::NextMap() {
    KESTROVA_ASSERT(_activeMap != nullptr, "NextMap: no active map");
    const int i = _activeMap->Id + 1;
    if (i >= static_cast<int>(mapsData->maps.size())) {
        return;
    }
    ActivateMap(mapsData->maps[static_cast<std::size_t>(i)]);
}

void EventHandlerMaps::PreviousMap() {
    KESTROVA_ASSERT(_activeMap != nullptr, "PreviousMap: no active map");
    const int i = _activeMap->Id;
    // The first map has Id 0 and no predecessor; going on would turn -1 into a huge index.
    if (i < 1) {
        return;
    }
    ActivateMap(mapsData->maps[static_cast<std::size_t>(i - 1)]);
}

void EventHandlerMaps::UpdateSelectedMission() {
    Maps* map = GetFirstIncompleteMap();
    KESTROVA_ASSERT(map != nullptr, "UpdateSelectedMission: the campaign has no map");
    ActivateMap(*map);
}

// Asking for the group that is already active returns at once: no events, no flag changes and no
// call to the screen.
void EventHandlerMaps::ChangeMissionGroup(int id) {
    if (_missionGroup != nullptr && _missionGroup->Id == id) {
        return;
    }
    if (MissionGroups* group = GetMissionGroupWithId(id)) {
        SetActiveMissionGroup(group);
        SetActiveMission(GetFirstIncompleteMission(group));
    }
    KESTROVA_ASSERT(_activeMap != nullptr, "ChangeMissionGroup: no active map");
    Maps& map = At(mapsData->maps, _activeMap->Id, "ChangeMissionGroup: active map not found");
    // Clearing every group before setting one leaves exactly one selected in this map.
    for (MissionGroups& group : map.missionGroups) {
        group.selected = false;
    }
    At(map.missionGroups, id, "ChangeMissionGroup: no mission group at that position").selected =
        true;
    // Only a screen that is open: looking it up never creates one.
    if (const engine::Ref<MissionGroupScreen> screen =
            engine::FindObjectOfType<MissionGroupScreen>()) {
        screen->PlayButtonHandler();
        screen->SelectMissionGroup(id);
    }
}

// Stays inside the active group: after its last mission nothing happens, and the next group is not
// entered.
void EventHandlerMaps::NextMission() {
    KESTROVA_ASSERT(_mission != nullptr && _missionGroup != nullptr,
                    "NextMission: no active mission");
    const int i = _mission->Id + 1;
    if (i >= static_cast<int>(_missionGroup->missions.size())) {
        return;
    }
    SetActiveMission(&_missionGroup->missions[static_cast<std::size_t>(i)]);
}

void EventHandlerMaps::PreviousMission() {
    KESTROVA_ASSERT(_mission != nullptr && _missionGroup != nullptr,
                    "PreviousMission: no active mission");
    const int i = _mission->Id;
    if (i < 1) {
        return;
    }
    SetActiveMission(&_missionGroup->missions[static_cast<std::size_t>(i - 1)]);
}

// Handlers of MissionChanged run before the flags below are set, so they may still see the mission
// as locked.
void EventHandlerMaps::SelectMission(int id) {
    KESTROVA_ASSERT(_activeMap != nullptr && _missionGroup != nullptr,
                    "SelectMission: no active mission group");
    SetActiveMission(
        &At(_missionGroup->missions, id, "SelectMission: no mission at that position"));
    // Finds the record again from the active Ids, starting at the campaign, so both Ids must match
    // their positions for the flags to land on the active mission.
    Maps& map = At(mapsData->maps, _activeMap->Id, "SelectMission: active map not found");
    MissionGroups& group =
        At(map.missionGroups, _missionGroup->Id, "SelectMission: active group not found");
    Missions& mission = At(group.missions, id, "SelectMission: no mission at that position");
    mission.unlock = true;
    mission.selected = true;
}

}  // namespace game
