#pragma once
// The pictures the menus and the HUD show: a portrait of every playable
// animal (its silhouette on a warm disc), a target icon of every kind of prey
// (on a red disc), a picture of every map (a colour map of its terrain), an
// icon of every skill and a radar marker of every other kind of ambient life,
// under the sprite names the content uses ("portraits/lion", "icons/zebra",
// "maps/golden_savanna", "skills/pounce", "icons/vulture"), the shapes of the
// style sheet ("ui/button", "ui/panel", "ui/coin", "ui/radar_disc") and the UI's
// own pictures ("ui/lock", "ui/star", "ui/radar_arrow"). Each is painted the
// first time the UI asks for it, so a start pays only for what it shows.

#include <functional>
#include <string>
#include <vector>

#include "content/content_loader.h"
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

// The content whose sprite names are painted.
struct SpriteContent {
    const game::CharactersData& catalogue;  // portraits
    const game::MapsData& campaign;         // target icons, map pictures
    const std::vector<SkillContent>& skills;
    const std::vector<SpawnerKind>& ambientKinds;  // radar markers
    MapTerrainSettings mapTerrain;
};

// The content of the last successful content::Install(), as the game paints it.
SpriteContent InstalledSpriteContent();

// Registers every picture with the installed UI module's sprites, to be
// painted into a texture of the render module (which must outlive the UI
// module's use of them) on first use; returns their names. Without a UI
// module nothing asks for them and nothing is registered.
std::vector<std::string> AddGeneratedSprites(engine::render::RenderModule& render,
                                             const SpriteContent& content);

// The UI's own pictures, which screen files may name beside the style sheet's shapes.
const std::vector<std::string>& UiPictureNames();

// Samples a side of the terrain behind a map picture.
inline constexpr int kMapPictureGrid = 129;

// A map's picture from its terrain settings: the same terrain generated at no
// more than grid samples a side (a small share of the full one's cost), seen
// from above.
engine::render::Picture PaintMapPicture(const engine::TerrainSettings& settings, int side,
                                        int grid = kMapPictureGrid);

// The application's icon, side x side pixels: the lion a first start plays, as its portrait
// shows it (the desktop's menus and the window list show it; tools/paint_icon.cpp paints it at
// build time).
engine::render::Picture PaintApplicationIcon(int side);

}  // namespace content
