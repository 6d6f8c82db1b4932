#pragma once
// The pictures the menus and the HUD show: a portrait of every playable
// animal (its silhouette on a warm disc), a target icon of every kind of prey
// (on a red disc) and a picture of every map (a colour map of its terrain),
// under the sprite names the catalogue and the campaign use ("portraits/lion",
// "icons/zebra", "maps/golden_savanna"), and the rounded button and panel
// shapes ("ui/button", "ui/panel"). Each is painted the first time the UI asks
// for it, so a start pays only for what it shows.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite_painter.h"
#include "engine/terrain/terrain_generator.h"

namespace game {
class CharactersData;
class MapsData;
}  // namespace game

namespace engine::render {
class RenderModule;
}

namespace content {

inline constexpr int kPortraitSide = 256;
inline constexpr int kIconSide = 96;
inline constexpr int kMapPictureSide = 128;

// The terrain a map of the campaign stands on, by map Id.
using MapTerrainSettings = std::function<engine::TerrainSettings(int mapId)>;

// Registers every picture with the installed UI module's sprites, to be
// painted into a texture of the render module (which must outlive the UI
// module's use of them) on first use; returns their names. Without a UI
// module nothing asks for them and nothing is registered.
std::vector<std::string> AddGeneratedSprites(engine::render::RenderModule& render,
                                             const game::CharactersData& catalogue,
                                             const game::MapsData& campaign,
                                             const MapTerrainSettings& mapTerrain);

// A map's picture from its terrain settings: the same terrain generated at a
// low resolution (a small share of the full one's cost), seen from above.
engine::render::Picture PaintMapPicture(const engine::TerrainSettings& settings, int side);

}  // namespace content
