#pragma once
// Pictures for the UI painted on the CPU at start-up, so the game needs no
// image files: a model's side-on silhouette on a tinted disc (portraits and
// target icons), rounded rectangles (buttons and panels) and a terrain's
// colour map (map pictures). Edges are anti-aliased by 4x4 supersampling.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/scenery.h"

namespace engine::render {

struct Picture {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;    // rows from the top
    glm::vec4 At(int x, int y) const;  // 0..1 per channel; (0, 0) is the top left
};

// The model seen from its right side (looking along -X), fitted into the disc
// with a margin, in `ink` over `disc`; outside the disc is transparent.
Picture PaintSilhouetteOnDisc(const MeshData& model, int side, glm::vec4 disc, glm::vec4 ink);
// A rectangle with rounded corners and a border of borderWidth pixels inside its edge.
Picture PaintRoundedRect(glm::ivec2 size, float radius, glm::vec4 fill, glm::vec4 border,
                         float borderWidth);
// Closed outlines filled by the even-odd rule, so an outline inside another
// cuts a hole (a lock's shackle, marks through a disc). Points are fractions of
// the picture, x to the right and y down from the top left.
using Outline = std::vector<glm::vec2>;
Picture PaintShape(int side, const std::vector<Outline>& outlines, glm::vec4 fill);
// Outlines for PaintShape: a circle of `points` corners; a star of `tips` tips.
Outline CircleOutline(glm::vec2 centre, float radius, int points = 48);
Outline StarOutline(glm::vec2 centre, float outer, float inner, int tips);
// The terrain seen from straight above, side x side pixels, opaque: its layers'
// colours by their weights, lighter on high ground and shaded on slopes facing
// away from a light in the top left, under `water` where it lies below its water
// level (deeper is darker). Rows run along +z, columns along +x.
Picture PaintTerrainMap(const TerrainSurface& terrain, int side, glm::vec3 water);

}  // namespace engine::render
