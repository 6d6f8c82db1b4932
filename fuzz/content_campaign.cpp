// Modders' campaign files are read from KESTROVA_CONTENT_DIR. Any text must be
// accepted or refused with a message naming the file; accepted content keeps
// the invariants the game relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/content_loader.h"
#include "engine/core/log.h"
#include "game/campaign/maps_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::MapsData campaign;
    const auto error = content::LoadCampaign(text, "campaign.json", campaign);
    if (error) {
        if (!error->starts_with("campaign.json: ") || !campaign.maps.empty()) {
            std::abort();
        }
        return 0;
    }
    for (std::size_t i = 0; i < campaign.maps.size(); ++i) {
        const auto& map = campaign.maps[i];
        if (map.Id != static_cast<int>(i) || map.missionGroups.empty()) {
            std::abort();
        }
        for (const auto& group : map.missionGroups) {
            if (group.missions.empty()) {
                std::abort();
            }
        }
    }
    return 0;
}
