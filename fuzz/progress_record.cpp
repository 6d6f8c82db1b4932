// The progress record comes from the preference store, which the player (or a
// damaged disk) can change. Any record must apply without touching records the
// campaign does not have, and what it leaves must save and apply back alike.
#include "game/campaign/progress_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "game/campaign/maps_data.h"

namespace {

game::MapsData SmallCampaign() {
    game::MapsData campaign;
    campaign.maps.resize(2);
    for (auto& map : campaign.maps) {
        map.missionGroups.resize(2);
        for (auto& group : map.missionGroups) {
            group.missions.resize(3);
        }
    }
    return campaign;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto record = engine::storage::ParseJson(text, &error);
    if (!record) {
        return 0;
    }
    game::MapsData campaign = SmallCampaign();
    game::ApplyProgressRecord(*record, "", campaign);
    if (campaign.maps.size() != 2 || campaign.maps[1].missionGroups[1].missions.size() != 3) {
        std::abort();
    }
    const auto saved = game::BuildProgressRecord(campaign, "");
    game::MapsData again = SmallCampaign();
    game::ApplyProgressRecord(saved, "", again);
    if (game::BuildProgressRecord(again, "") != saved) {
        std::abort();
    }
    return 0;
}
