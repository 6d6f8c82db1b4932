/*
 * Builds JSON views of the running state. Preferences come from the store through GlobalValue,
 * balances from whichever wallet component is found, and profile and catalogue from the objects
 * the caller passes in. Each function returns a fresh value that does not follow later changes.
 */
#include "game/state/state_snapshot.h"

#include "engine/core/world.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "game/state/player_data.h"

namespace game {

using engine::storage::Json;

// Each key is read through its own typed getter, so a key added to GlobalValue needs a line here
// too.
Json PreferencesSnapshot() {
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

Json CoinsSnapshot() {
    const auto wallet = engine::FindObjectOfType<CoinManager>();
    // A live wallet with no coins gives 0, which stays distinct from the null of an absent one.
    return wallet ? Json(wallet->Coin()) : Json();
}

Json DiamondsSnapshot() {
    const auto wallet = engine::FindObjectOfType<DiamondManager>();
    return wallet ? Json(wallet->Diamond()) : Json();
}

Json ProfileSnapshot(const PlayerData& profile) {
    return ToJson(profile.player);
}

Json CatalogueSnapshot(const CharactersData& catalogue) {
    Json list = Json::array();
    for (const Characters& character : catalogue.characters) {
        // The three pairs form one object per character; an empty catalogue still gives [] and not
        // null.
        list.push_back({{"name", character.name},
                        {"unlock", character.unlock},
                        {"selected", character.selected}});
    }
    return list;
}

}  // namespace game
