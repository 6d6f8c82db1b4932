/*
 * Turns the campaign's flags into a JSON tree and copies such a tree back onto the campaign.
 * Building wraps finished child lists into their parents, from missions up to maps; applying walks
 * down from maps to missions. Both rely on list position alone, so reordering maps, groups or
 * missions would attach stored flags to the wrong records.
 */
#include "game/campaign/progress_record.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "game/campaign/maps_data.h"

namespace game {
namespace {

using engine::storage::Json;

// Flags are written as strings, not JSON booleans, to keep the shape that stored records already
// have.
const char* FlagText(bool flag) {
    return flag ? "true" : "false";
}

template <class Record>
Json FlagsObject(const Record& record) {
    Json object = Json::object();
    object["unlock"] = FlagText(record.unlock);
    object["selected"] = FlagText(record.selected);
    object["Completed"] = FlagText(record.Completed);
    return object;
}

template <class Record>
void TakeFlags(const Json& entry, Record& record) {
    record.unlock = ReadFlag(Member(entry, "unlock"));
    record.selected = ReadFlag(Member(entry, "selected"));
    record.Completed = ReadFlag(Member(entry, "Completed"));
}

// A missing member, or one that is not an array, counts as an empty array.
const Json& ArrayOf(const Json* value) {
    // The function returns a reference, so the fallback array must outlive the call; a plain local
    // would leave it dangling.
    static const Json empty = Json::array();
    return value != nullptr && value->is_array() ? *value : empty;
}

// How many of `stored` entries fit `available` records; warns about the rest.
std::size_t Fitting(std::size_t stored, std::size_t available, const std::string& what) {
    // With 5 stored and 3 available the result is 3 and a warning is logged. With 2 stored and 3
    // available it is 2, without a warning, and the third record keeps its flags.
    if (stored <= available) {
        return stored;
    }
    engine::Debug::LogWarning("SaveMapData: " + what + " of the stored record has " +
                              std::to_string(stored) + " entries, the campaign " +
                              std::to_string(available) + "; the extra entries are ignored");
    return available;
}

}  // namespace

Json BuildProgressRecord(const MapsData& campaign, std::string_view name) {
    Json maps = Json::array();
    for (const Maps& map : campaign.maps) {
        Json groups = Json::array();
        for (const MissionGroups& group : map.missionGroups) {
            Json missions = Json::array();
            for (const Missions& mission : group.missions) {
                missions.push_back(FlagsObject(mission));
            }
            // The mission list is complete at this point, so it can be moved instead of copied;
            // the next group starts with a new array.
            Json groupObject = FlagsObject(group);
            groupObject["Missions"] = std::move(missions);
            groups.push_back(std::move(groupObject));
        }
        Json mapObject = FlagsObject(map);
        mapObject["MissionGroups"] = std::move(groups);
        maps.push_back(std::move(mapObject));
    }
    Json root = Json::object();
    // The suffix becomes part of the key: "" gives "Maps" and "X" gives "MapsX". Applying needs
    // the same suffix, otherwise no list is found and the campaign stays as it was.
    root["Maps" + std::string(name)] = std::move(maps);
    return root;
}

void ApplyProgressRecord(const Json& record, std::string_view name, MapsData& campaign) {
    const Json& mapEntries = ArrayOf(Member(record, "Maps" + std::string(name)));
    const std::size_t mapCount = Fitting(mapEntries.size(), campaign.maps.size(), "the map list");
    for (std::size_t i = 0; i < mapCount; ++i) {
        Maps& map = campaign.maps[i];
        TakeFlags(mapEntries[i], map);
        const Json& groupEntries = ArrayOf(Member(mapEntries[i], "MissionGroups"));
        // The count is the smaller of both lengths, so the index j is valid in the stored list and
        // in the campaign alike. The position of the map goes into the warning text.
        const std::size_t groupCount =
            Fitting(groupEntries.size(), map.missionGroups.size(), "map " + std::to_string(i));
        for (std::size_t j = 0; j < groupCount; ++j) {
            MissionGroups& group = map.missionGroups[j];
            TakeFlags(groupEntries[j], group);
            const Json& missionEntries = ArrayOf(Member(groupEntries[j], "Missions"));
            const std::size_t missionCount =
                Fitting(missionEntries.size(), group.missions.size(),
                        "mission group " + std::to_string(j) + " of map " + std::to_string(i));
            for (std::size_t k = 0; k < missionCount; ++k) {
                TakeFlags(missionEntries[k], group.missions[k]);
            }
        }
    }
}

}  // namespace game
