#pragma once
// A short sound of the game (game/common/sound_names.h) at the player's stored
// effects volume, heard as it is or from a place in the world.

#include <glm/glm.hpp>
#include <string_view>

namespace game {

void PlayEffectSound(std::string_view clip);
void PlayEffectSoundAt(std::string_view clip, glm::vec3 position);

}  // namespace game
