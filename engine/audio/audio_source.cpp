/*
 * Holds one source's settings and passes its requests to the audio module, without calling a back
 * end itself. Play cuts the current sound and leaves a pending mark, which the module's next
 * AfterUpdate acts on. That works only while the source is registered, which OnEnable and
 * OnDisable see to.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::audio {

// The pending mark, voice and sent gain stay at their defaults; with a copied voice number,
// stopping one source would silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      m_clip(other.m_clip),
      m_volume(other.m_volume),
      m_loop(other.m_loop),
      m_spatial(other.m_spatial),
      m_minDistance(other.m_minDistance),
      m_maxDistance(other.m_maxDistance),
      m_playOnAwake(other.m_playOnAwake) {}

void AudioSource::SetVolume(float volume) {
    // NaN needs its own test because std::clamp would let it through.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    m_minDistance = std::isnan(minDistance) ? 0.01f : std::max(minDistance, 0.01f);
    // Compares with the minimum just stored, so the order matters: (5, 2) becomes 5 and 5, which
    // keeps the range Attenuation asserts.
    m_maxDistance = std::isnan(maxDistance) ? m_minDistance : std::max(maxDistance, m_minDistance);
}

void AudioSource::Play() {
    AudioModule* audio = Engine::Current().GetModule<AudioModule>();
    if (audio == nullptr) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play the disabled audio source \"" + name() + "\"");
        return;
    }
    if (!m_clip) {
        Debug::LogWarning("The audio source \"" + name() + "\" has no clip to play");
        return;
    }
    audio->Cut(*this);
    m_startPending = true;
}

void AudioSource::Stop() {
    if (AudioModule* audio = Engine::Current().GetModule<AudioModule>()) {
        audio->Cut(*this);
    }
}

bool AudioSource::isPlaying() const {
    if (m_startPending) {
        return true;
    }
    const AudioModule* audio = Engine::Current().GetModule<AudioModule>();
    return audio != nullptr && audio->VoicePlays(*this);
}

void AudioSource::OnEnable() {
    if (AudioModule* audio = Engine::Current().GetModule<AudioModule>()) {
        audio->sources().Add(*this);
        if (m_playOnAwake) {
            Play();
        }
    }
}

void AudioSource::OnDisable() {
    if (AudioModule* audio = Engine::Current().GetModule<AudioModule>()) {
        // Cut comes along with removal because AfterUpdate no longer visits the source, and a
        // looping voice would play on.
        audio->Cut(*this);
        audio->sources().Remove(*this);
    }
}

}  // namespace engine::audio
