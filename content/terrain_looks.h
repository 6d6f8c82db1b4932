#pragma once
// How the maps' terrain layers look when drawn, by the layer names of
// content/data/terrains.json: a ground colour and what grows there.

#include <string_view>

#include "engine/render/scenery.h"

namespace content {

// A name the table does not know looks like bare earth with nothing on it.
engine::render::TerrainLayerLook TerrainLook(std::string_view layerName);

}  // namespace content
