#pragma once
// The settings a first start begins with and the choices the settings window offers
// (options.json): the window, the resolutions, the UI scales, the camera's sensitivities, the
// languages, and every action a player can bind with its caption and its default keys and
// gamepad button. Read before the window opens, since the window takes its settings; checked
// like the other content.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/settings_store.h"

namespace content {

struct OptionsContent {
    game::Settings defaults;               // names every action, in the order the window lists them
    std::vector<std::string> actionTexts;  // the caption's text key, by action
    std::vector<glm::ivec2> resolutions;
    std::vector<float> uiScales;
    std::vector<float> sensitivities;
    std::vector<std::string> languages;
};

// The message, or nullopt when the content was valid and is in `options`.
std::optional<std::string> LoadOptions(std::string_view text, std::string_view file,
                                       OptionsContent& options);

// options.json as the run's content has it (KESTROVA_CONTENT_DIR or built in), read once.
// Nullopt with *error when it cannot be read or is invalid.
const OptionsContent* InstalledOptions(std::string* error);
// The same once read; asserts before.
const OptionsContent& Options();

}  // namespace content
