#include "game/campaign/maps_data.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/texts.h"
#include "engine/storage/json.h"
#include "engine/storage/quarantine.h"
#include "game/campaign/progress_record.h"
#include "game/state/global_value.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 2> kModeNames = {"MissionMode", "Survival"};

// The order must follow the numbers of Animaltype: "Hyena" stands at position 8 and reads back as
// value 8. A name too few still compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, kAnimaltypeCount> kAnimaltypeNames = {
    "Buffalo", "cheeta",    "Elephant", "HippoPot", "Loin",   "Rhinoce",
    "Zebra",   "whiteLoin", "Hyena",    "Griffel",  "Gazele",
};

// The comparison is exact, including case: "cheeta" gives position 1, while "Cheeta" gives
// nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

template <class Record>
void ClearSelection(Record& record, int position) {
    record.Id = position;
    record.unlock = false;
    record.selected = false;
}

}  // namespace

// A value outside the enumeration makes at() throw std::out_of_range instead of reading past the
// table.
std::string_view ModeName(Mode mode) {
    return kModeNames.at(static_cast<std::size_t>(mode));
}

std::optional<Mode> ModeFromName(std::string_view name) {
    return FromName<Mode>(kModeNames, name);
}

std::string_view AnimaltypeName(Animaltype type) {
    return kAnimaltypeNames.at(static_cast<std::size_t>(type));
}

std::optional<Animaltype> AnimaltypeFromName(std::string_view name) {
    return FromName<Animaltype>(kAnimaltypeNames, name);
}

void MapsData::ResetData() {
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
        Maps& map = maps[i];
        ClearSelection(map, i);
        for (int j = 0; j < static_cast<int>(map.missionGroups.size()); ++j) {
            MissionGroups& group = map.missionGroups[j];
            ClearSelection(group, j);
            for (int k = 0; k < static_cast<int>(group.missions.size()); ++k) {
                Missions& mission = group.missions[k];
                ClearSelection(mission, k);
                mission.Completed = false;
                mission.name = engine::Texts::Format("campaign.missionName",
                                                     {{"number", std::to_string(k + 1)}});
            }
        }
    }
    if (maps.empty()) {
        return;
    }
    Maps& map = maps.front();
    map.unlock = map.selected = true;
    if (map.missionGroups.empty()) {
        return;
    }
    MissionGroups& group = map.missionGroups.front();
    group.unlock = group.selected = true;
    if (group.missions.empty()) {
        return;
    }
    Missions& mission = group.missions.front();
    mission.unlock = mission.selected = true;
}

void MapsData::SaveGame(std::string_view name) {
    const std::string record =
        engine::storage::WriteSingleLineJson(BuildProgressRecord(*this, name));
    engine::Debug::Log(record);
    if (!recordBeforeRepair.empty() && recordBeforeRepair != record) {
        if (!engine::storage::KeepValueAside(
                engine::Application::persistentDataPath() + "/SaveMapData", recordBeforeRepair,
                "before-repair", ".json", "was read with repairs")) {
            return;
        }
    }
    recordBeforeRepair.clear();
    GlobalValue::SetSaveMapData(record);
}

void MapsData::KeepAsideBeforeNextSave(std::string record) {
    recordBeforeRepair = std::move(record);
}

}  // namespace game
