#include "content/state_snapshot.h"

#include "content/game_content.h"
#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/frontend/screen_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "game/state/player_data.h"

namespace content {
namespace {

using engine::storage::Json;
using game::GlobalValue;

template <class Record>
Json Flags(const Record& record) {
    Json object = Json::object();
    object["name"] = record.name;
    object["unlock"] = record.unlock;
    object["selected"] = record.selected;
    return object;
}

template <class Record>
Json IdOf(const Record* record) {
    return record != nullptr ? Json(record->Id) : Json();
}

}  // namespace

Json PreferencesJson() {
    Json prefs = Json::object();
    prefs[GlobalValue::FirstRunString] = GlobalValue::FirstRun();
    prefs[GlobalValue::CurrentPlayerString] = GlobalValue::CurrentPlayer();
    prefs[GlobalValue::TotalCoinsString] = GlobalValue::TotalCoins();
    prefs[GlobalValue::TotalDiamondsString] = GlobalValue::TotalDiamonds();
    prefs[GlobalValue::SaveMapDataString] = GlobalValue::SaveMapData();
    prefs[GlobalValue::backgroundvolume] = static_cast<double>(GlobalValue::BgVolume());
    prefs[GlobalValue::buttonvolume] = static_cast<double>(GlobalValue::SoundVolume());
    prefs[GlobalValue::qualitysetting] = GlobalValue::SelectQuality();
    prefs[GlobalValue::Privacy] = GlobalValue::Privacypoilcy();
    prefs[GlobalValue::totalKill] = GlobalValue::TotalKills();
    return prefs;
}

Json ProfileJson() {
    return game::ToJson(Profile().player);
}

Json CatalogueJson() {
    Json list = Json::array();
    for (const game::Characters& character : Catalogue().characters) {
        list.push_back(Flags(character));
    }
    return list;
}

Json CampaignJson() {
    Json maps = Json::array();
    for (const game::Maps& map : Campaign().maps) {
        Json groups = Json::array();
        for (const game::MissionGroups& group : map.missionGroups) {
            Json missions = Json::array();
            for (const game::Missions& mission : group.missions) {
                Json entry = Flags(mission);
                entry["Completed"] = mission.Completed;
                missions.push_back(std::move(entry));
            }
            Json entry = Json::object();
            entry["name"] = group.name;
            entry["modeType"] = game::ModeName(group.modeType);
            entry["unlock"] = group.unlock;
            entry["selected"] = group.selected;
            entry["Completed"] = group.Completed;
            entry["missions"] = std::move(missions);
            groups.push_back(std::move(entry));
        }
        Json entry = Flags(map);
        entry["Completed"] = map.Completed;
        entry["missionGroups"] = std::move(groups);
        maps.push_back(std::move(entry));
    }
    return maps;
}

Json NavigatorJson() {
    const auto navigator = engine::FindObjectOfType<game::EventHandlerMaps>();
    if (!navigator) {
        return Json();
    }
    Json ids = Json::object();
    ids["map"] = IdOf(navigator->ActiveMap());
    ids["group"] = IdOf(navigator->ActiveMissionGroup());
    ids["mission"] = IdOf(navigator->ActiveMission());
    return ids;
}

Json ScreensJson() {
    const auto registry = engine::FindObjectOfType<game::ScreenManager>();
    return registry ? Json(static_cast<int>(registry->screens)) : Json();
}

Json CoinsJson() {
    const auto wallet = engine::FindObjectOfType<game::CoinManager>();
    return wallet ? Json(wallet->Coin()) : Json();
}

Json DiamondsJson() {
    const auto wallet = engine::FindObjectOfType<game::DiamondManager>();
    return wallet ? Json(wallet->Diamond()) : Json();
}

}  // namespace content
