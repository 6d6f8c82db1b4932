#pragma once
// Short sounds that may overlap (a bite, a footstep, a purchase): a handful of
// audio sources below one object, each Play taking the voice that started
// longest ago. A world sound is played from its place, attenuated by its
// distance to the listener; any other is heard as it is.
//
// PlayEffect and PlayEffectAt reach the scene's voices, made on first use
// ("EffectVoices", its sources "Voice0".. below it), and go with the scene.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::audio {

class EffectVoices : public ComponentOf<EffectVoices> {
public:
    static constexpr int kVoices = 12;

    void Play(const Ref<AudioClip>& clip, float volume);
    void PlayAt(const Ref<AudioClip>& clip, float volume, glm::vec3 position);

protected:
    void Awake() override;

private:
    AudioSource* Next();

    std::vector<Ref<AudioSource>> m_voices;
    std::size_t m_next = 0;
};

// The clip of that name at `volume` (0..1) through the scene's voices; nothing
// without an audio module or without a clip of that name (a run that did not
// register the game's sounds, as a test of the menus may).
void PlayEffect(std::string_view clip, float volume);
void PlayEffectAt(std::string_view clip, float volume, glm::vec3 position);

}  // namespace engine::audio
