#include "game/state/effect_sound.h"

#include "engine/audio/effect_voices.h"
#include "game/state/global_value.h"

namespace game {

void PlayEffectSound(std::string_view clip) {
    engine::audio::PlayEffect(clip, GlobalValue::SoundVolume());
}

void PlayEffectSoundAt(std::string_view clip, glm::vec3 position) {
    engine::audio::PlayEffectAt(clip, GlobalValue::SoundVolume(), position);
}

}  // namespace game
