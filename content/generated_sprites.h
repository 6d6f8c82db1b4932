#pragma once
// The pictures the menus and the HUD show, painted at start-up: a portrait of
// every playable animal (its silhouette on a warm disc) and a target icon of
// every kind of prey (on a red disc), under the sprite names the catalogue
// and the campaign use ("portraits/lion", "icons/zebra"), and the rounded
// button and panel shapes ("ui/button", "ui/panel").

#include <string>
#include <vector>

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

// Adds every picture to the render module's textures, and as a sprite of the
// same name to the UI module when one is installed; returns their names.
std::vector<std::string> AddGeneratedSprites(engine::render::RenderModule& render,
                                             const game::CharactersData& catalogue,
                                             const game::MapsData& campaign);

}  // namespace content
