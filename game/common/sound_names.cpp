#include "game/common/sound_names.h"

#include <array>

namespace game::sounds {

std::string StepSound(Ground ground) {
    static constexpr std::array<std::string_view, kGroundCount> kNames{"sand", "grass", "rock",
                                                                       "water"};
    return "step/" + std::string(kNames.at(static_cast<std::size_t>(ground)));
}

std::string PlayerSound(std::string_view what, std::string_view model) {
    const std::size_t slash = model.rfind('/');
    const std::string_view tail = slash == std::string_view::npos ? model : model.substr(slash + 1);
    return std::string(what) + "/" + std::string(tail);
}

std::string CreatureSound(std::string_view what, std::string_view kind) {
    return std::string(what) + "/" + std::string(kind);
}

}  // namespace game::sounds
