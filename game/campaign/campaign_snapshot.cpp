/*
 * Copies the campaign's flags and the navigator's selection into JSON values for a reply. Both
 * functions only read, so a snapshot changes neither progress nor selection.
 */
#include "game/campaign/campaign_snapshot.h"

#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"

namespace game {
namespace {

using engine::storage::Json;

// Serves maps, groups and missions alike. Null is kept apart from 0, because 0 is a real id: the
// first map gives 0, no map gives null.
template <class Record>
Json IdOf(const Record* record) {
    return record != nullptr ? Json(record->Id) : Json();
}

}  // namespace

// Works from the inside out: a group's missions are complete before they are moved into it, and
// likewise a map's groups. Starting from Json::array() makes an empty list read as [] and not as
// null.
Json CampaignSnapshot(const MapsData& campaign) {
    Json maps = Json::array();
    for (const Maps& map : campaign.maps) {
        Json groups = Json::array();
        for (const MissionGroups& group : map.missionGroups) {
            Json missions = Json::array();
            for (const Missions& mission : group.missions) {
                missions.push_back({{"name", mission.name},
                                    {"unlock", mission.unlock},
                                    {"selected", mission.selected},
                                    {"Completed", mission.Completed}});
            }
            groups.push_back({{"name", group.name},
                              {"modeType", ModeName(group.modeType)},
                              {"unlock", group.unlock},
                              {"selected", group.selected},
                              {"Completed", group.Completed},
                              {"missions", std::move(missions)}});
        }
        maps.push_back({{"name", map.name},
                        {"unlock", map.unlock},
                        {"selected", map.selected},
                        {"Completed", map.Completed},
                        {"missionGroups", std::move(groups)}});
    }
    return maps;
}

Json NavigatorSnapshot() {
    const auto navigator = engine::FindObjectOfType<EventHandlerMaps>();
    // Without a navigator the whole value is null; with one that has nothing active, the object is
    // there and its members are null.
    if (!navigator) {
        return Json();
    }
    return {{"map", IdOf(navigator->ActiveMap())},
            {"group", IdOf(navigator->ActiveMissionGroup())},
            {"mission", IdOf(navigator->ActiveMission())}};
}

}  // namespace game
