#pragma once
// The game's animal models, generated from body plans: one silhouette per
// kind of prey and per playable hunter, named by the model names the campaign
// and the catalogue use ("models/zebra", "models/player_lion").

#include <optional>
#include <string_view>

#include "engine/render/creature_mesh.h"
#include "game/campaign/maps_data.h"

namespace content {

engine::render::CreatureShape AnimalShape(game::Animaltype type);
// The body plan behind a model name, or nullopt for a name that is no animal.
std::optional<engine::render::CreatureShape> ModelShape(std::string_view model);
// The render module's mesh source.
std::optional<engine::render::MeshData> BuildModel(std::string_view model);

}  // namespace content
