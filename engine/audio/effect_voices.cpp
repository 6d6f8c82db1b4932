#include "engine/audio/effect_voices.h"

#include <string>

#include "engine/audio/audio_module.h"
#include "engine/audio/clip_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine::audio {
namespace {

// World effects carry as far as a call does over open ground.
constexpr float kNearMetres = 2.0f;
constexpr float kFarMetres = 80.0f;

// Null without an audio module or a clip of that name.
EffectVoices* SceneVoices(std::string_view clip) {
    if (!Engine::Exists()) {
        return nullptr;
    }
    AudioModule* audio = Engine::Current().GetModule<AudioModule>();
    if (audio == nullptr || !audio->clips().Contains(clip)) {
        return nullptr;
    }
    if (const auto voices = FindObjectOfType<EffectVoices>()) {
        return voices.get();
    }
    return &GameObject::Create("EffectVoices").AddComponent<EffectVoices>();
}

}  // namespace

void EffectVoices::Awake() {
    for (int i = 0; i < kVoices; ++i) {
        GameObject& voice = GameObject::Create("Voice" + std::to_string(i));
        voice.transform().SetParent(&transform(), false);
        m_voices.emplace_back(voice.AddComponent<AudioSource>());
    }
}

AudioSource* EffectVoices::Next() {
    for (std::size_t tried = 0; tried < m_voices.size(); ++tried) {
        const Ref<AudioSource>& voice = m_voices[m_next];
        m_next = (m_next + 1) % m_voices.size();
        if (voice) {
            return voice.get();
        }
    }
    return nullptr;
}

void EffectVoices::Play(const Ref<AudioClip>& clip, float volume) {
    AudioSource* voice = clip ? Next() : nullptr;
    if (voice == nullptr) {
        return;
    }
    voice->SetSpatial(false);
    voice->SetLoop(false);
    voice->SetClip(clip);
    voice->SetVolume(volume);
    voice->Play();
}

void EffectVoices::PlayAt(const Ref<AudioClip>& clip, float volume, glm::vec3 position) {
    AudioSource* voice = clip ? Next() : nullptr;
    if (voice == nullptr) {
        return;
    }
    voice->transform().SetPosition(position);
    voice->SetSpatial(true);
    voice->SetDistances(kNearMetres, kFarMetres);
    voice->SetLoop(false);
    voice->SetClip(clip);
    voice->SetVolume(volume);
    voice->Play();
}

void PlayEffect(std::string_view clip, float volume) {
    if (EffectVoices* voices = SceneVoices(clip)) {
        voices->Play(FindClip(clip), volume);
    }
}

void PlayEffectAt(std::string_view clip, float volume, glm::vec3 position) {
    if (EffectVoices* voices = SceneVoices(clip)) {
        voices->PlayAt(FindClip(clip), volume, position);
    }
}

}  // namespace engine::audio
