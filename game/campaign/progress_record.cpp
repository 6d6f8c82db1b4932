#include "game/campaign/progress_record.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Each flag as the record holds it. A flag that is missing reads as false; one
// that is not a string reads by its text. Either is a repair, and so is an
// unknown member, which the next save drops. Texts other than "true" and
// "false" are not: devices that ran the game before wrote them.
template <class Record>
void TakeFlags(const Json& entry, const std::string& where, const char* list, Record& record,
               RepairLog& log) {
    const std::pair<const char*, bool Record::*> flags[] = {
        {"unlock", &Record::unlock},
        {"selected", &Record::selected},
        {"Completed", &Record::Completed},
    };
    for (const auto& [key, flag] : flags) {
        const Json* value = Member(entry, key);
        record.*flag = ReadFlag(value);
        const std::string used = std::string("; it reads as ") + Shown(FlagText(record.*flag));
        if (value == nullptr) {
            log.Member(where + key, "is missing" + used);
        } else if (!value->is_string()) {
            log.Member(where + key, "is not a string" + used);
        }
    }
    std::vector<std::string_view> known = {"unlock", "selected", "Completed"};
    if (list != nullptr) {
        known.push_back(list);
    }
    log.Unknown(entry, known, where);
}

// The entries of the list member `key`; none, with a warning, when it is
// missing or not an array (the records it would cover keep their flags).
const Json& ListOf(const Json& entry, const char* key, const std::string& where,
                   const char* outcome, RepairLog& log) {
    static const Json empty = Json::array();
    const Json* list = Member(entry, key);
    if (list != nullptr && list->is_array()) {
        return *list;
    }
    log.Member(where + key,
               (list == nullptr ? "is missing; " : "is not an array; ") + std::string(outcome));
    return empty;
}

// An entry that is not an object tells nothing about its record, which
// keeps its flags, as do the records under it.
bool IsEntry(const Json& entry, const std::string& path, const char* record, RepairLog& log) {
    if (entry.is_object()) {
        return true;
    }
    log.Member(path, std::string("is not an object; the ") + record + " keeps its flags");
    return false;
}

// How many of `stored` entries fit `available` records; warns about the rest,
// which the next save drops.
std::size_t Fitting(std::size_t stored, std::size_t available, const std::string& what,
                    RepairLog& log) {
    if (stored <= available) {
        return stored;
    }
    log.Warn(what + " of the stored record has " + std::to_string(stored) +
             " entries, the campaign " + std::to_string(available) +
             "; the extra entries are ignored");
    return available;
}

std::string Entry(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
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

bool ApplyProgressRecord(const Json& record, std::string_view name, MapsData& campaign) {
    RepairLog log("SaveMapData");
    if (!record.is_object()) {
        log.Warn("the record is not a JSON object; the campaign keeps its flags");
        return true;
    }
    const std::string root = "Maps" + std::string(name);
    log.Unknown(record, {root});
    const Json& mapEntries = ListOf(record, root.c_str(), "", "the campaign keeps its flags", log);
    const std::size_t mapCount =
        Fitting(mapEntries.size(), campaign.maps.size(), "the map list", log);
    for (std::size_t i = 0; i < mapCount; ++i) {
        const std::string mapPath = Entry(root, i);
        const Json& mapEntry = mapEntries[i];
        if (!IsEntry(mapEntry, mapPath, "map", log)) {
            continue;
        }
        Maps& map = campaign.maps[i];
        TakeFlags(mapEntry, mapPath + ".", "MissionGroups", map, log);
        const Json& groupEntries = ListOf(mapEntry, "MissionGroups", mapPath + ".",
                                          "the map's groups keep their flags", log);
        const std::size_t groupCount =
            Fitting(groupEntries.size(), map.missionGroups.size(), "map " + std::to_string(i), log);
        for (std::size_t j = 0; j < groupCount; ++j) {
            const std::string groupPath = Entry(mapPath + ".MissionGroups", j);
            const Json& groupEntry = groupEntries[j];
            if (!IsEntry(groupEntry, groupPath, "group", log)) {
                continue;
            }
            MissionGroups& group = map.missionGroups[j];
            TakeFlags(groupEntry, groupPath + ".", "Missions", group, log);
            const Json& missionEntries = ListOf(groupEntry, "Missions", groupPath + ".",
                                                "the group's missions keep their flags", log);
            const std::size_t missionCount =
                Fitting(missionEntries.size(), group.missions.size(),
                        "mission group " + std::to_string(j) + " of map " + std::to_string(i), log);
            for (std::size_t k = 0; k < missionCount; ++k) {
                const std::string missionPath = Entry(groupPath + ".Missions", k);
                if (IsEntry(missionEntries[k], missionPath, "mission", log)) {
                    TakeFlags(missionEntries[k], missionPath + ".", nullptr, group.missions[k],
                              log);
                }
            }
        }
    }
    return log.repaired();
}

}  // namespace game
