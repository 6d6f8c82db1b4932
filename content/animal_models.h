#pragma once
// The game's animal models: one body plan and coat per kind of prey and per
// playable hunter, generated into skinned models and named by the model names
// the campaign and the catalogue use ("models/zebra", "models/player_lion").

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/coat_painter.h"
#include "engine/render/quadruped_body.h"
#include "engine/render/skinned_model.h"
#include "game/campaign/maps_data.h"

namespace content {

struct AnimalLook {
    engine::render::QuadrupedPlan body;
    engine::render::CoatPlan coat;
    int variants = 1;  // coats painted, so a herd's animals differ
    // The real animal's measures the plan keeps to: shoulder height and the
    // trunk's length (point of the shoulder to point of the buttock), metres.
    float realShoulderHeight = 1.0f;
    float realBodyLength = 1.0f;
};

AnimalLook AnimalKindLook(game::Animaltype type);
// The look behind a model name, or nullopt for a name that is no animal.
std::optional<AnimalLook> ModelLook(std::string_view model);
// The render module's skinned source; null for a name that is no animal.
std::shared_ptr<const engine::render::SkinnedModel> BuildSkinnedModel(std::string_view model,
                                                                      bool painted);
// The rest pose as plain geometry (silhouettes, measures); nullopt for a name that is no animal.
std::optional<engine::render::MeshData> BuildModel(std::string_view model);

}  // namespace content
