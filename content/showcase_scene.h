#pragma once
// The showcase: one animal alone on a plain ground under a neutral light,
// seen from its right side, standing (idle) or going in a named gait in place.
// For looking at a model (--showcase KIND, --showcase-gait NAME).

#include <optional>
#include <string>
#include <string_view>

namespace content {

// The model a showcase kind names ("lion", "white_lion", "zebra": the model's
// name without "models/" or "models/player_"), or nullopt.
std::optional<std::string> ShowcaseModel(std::string_view kind);
// The kinds, comma-separated, for messages.
std::string ShowcaseKinds();
// "idle", "walk", "trot", "gallop", "bound".
bool IsShowcaseGait(std::string_view gait);
// Registers the showcase scene of that model and gait; its name, to load.
const char* RegisterShowcase(const std::string& model, const std::string& gait);

}  // namespace content
