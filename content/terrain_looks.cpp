/*
 * Finds a terrain layer's look by comparing its name with a small constant table, row by row, and
 * falls back to the table's last row.
 */
#include "content/terrain_looks.h"

#include <array>

namespace content {

engine::render::TerrainLayerLook TerrainLook(std::string_view layerName) {
    struct Entry {
        std::string_view name;
        engine::render::TerrainLayerLook look;
    };
    // Trees are few on open ground: their density is a small share of the tufts'.
    static const std::array<Entry, 10> kLooks = {{
        {"grass", {{0.55f, 0.62f, 0.3f}, "grass", 1.0f}},
        {"dry grass", {{0.76f, 0.66f, 0.38f}, "tree", 0.06f}},
        {"sand", {{0.84f, 0.76f, 0.55f}, "", 1.0f}},
        {"rock", {{0.5f, 0.48f, 0.45f}, "rock", 0.5f}},
        {"mud", {{0.42f, 0.34f, 0.24f}, "", 1.0f}},
        {"reeds", {{0.5f, 0.58f, 0.3f}, "grass", 2.0f}},
        {"shallow water", {{0.36f, 0.42f, 0.36f}, "", 1.0f}},
        {"moss", {{0.34f, 0.45f, 0.26f}, "tree", 0.15f}},
        {"snow", {{0.93f, 0.94f, 0.96f}, "", 1.0f}},
        {"earth", {{0.55f, 0.45f, 0.3f}, "", 1.0f}},
    }};
    // The whole name must match, including case: "dry grass" never falls under "grass", and
    // "Grass" matches nothing.
    for (const Entry& entry : kLooks) {
        if (entry.name == layerName) {
            return entry.look;
        }
    }
    // The fallback is whichever row stands last, so new rows belong above "earth".
    return kLooks.back().look;
}

}  // namespace content
