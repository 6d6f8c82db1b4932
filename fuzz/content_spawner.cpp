// Modders' spawner files are read from KESTROVA_CONTENT_DIR. Any text must be
// accepted or refused with a message naming the file; accepted content keeps
// what the spawner relies on: a biome per map at least, kinds named by
// position, groups and heights whose ranges are in order, unique SpawnIDs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "content/content_loader.h"
#include "content/embedded_content.h"
#include "engine/core/log.h"
#include "game/campaign/maps_data.h"

namespace {

struct Shipped {
    Shipped() {
        content::LoadCampaign(*content::EmbeddedText("campaign.json"), "campaign.json", campaign);
        content::LoadTerrains(*content::EmbeddedText("terrains.json"), "terrains.json", campaign,
                              terrains);
    }
    game::MapsData campaign;
    content::TerrainCatalogue terrains;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Shipped shipped;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::SpawnerCatalogue spawner;
    const auto error =
        content::LoadSpawner(text, "spawner.json", shipped.campaign, shipped.terrains, spawner);
    if (error) {
        if (!error->starts_with("spawner.json: ") || !spawner.kinds.empty()) {
            std::abort();
        }
        return 0;
    }
    std::set<std::string> ids;
    for (const auto& kind : spawner.kinds) {
        if (!ids.insert(kind.SpawnID).second || kind.MinGroupAmount > kind.MaxGroupAmount ||
            kind.MinSpawnHeight > kind.MaxSpawnHeight ||
            kind.MinSpawnElevation > kind.MaxSpawnElevation) {
            std::abort();
        }
    }
    if (spawner.maps.size() != shipped.campaign.maps.size()) {
        std::abort();
    }
    for (const auto& map : spawner.maps) {
        if (map.biomes.empty() || map.minRadius > map.maxRadius) {
            std::abort();
        }
        for (const auto& biome : map.biomes) {
            for (const auto* list : {&biome.wildlife, &biome.creatures, &biome.npc}) {
                for (std::size_t position : *list) {
                    if (position >= spawner.kinds.size()) {
                        std::abort();
                    }
                }
            }
        }
    }
    return 0;
}
