#include "engine/audio/audio_module.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <unordered_set>

#include "engine/audio/attenuation.h"
#include "engine/audio/audio_back_end_local.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine::audio {

AudioModule::AudioModule(AudioSettings settings) : m_playsKept(settings.playsKept) {
    const detail::AudioBackEndKind* kind = detail::FindAudioBackEnd(settings.backEnd);
    std::string error;
    if (kind == nullptr) {
        Debug::LogWarning("No sound: there is no audio back end \"" + settings.backEnd +
                          "\" (one of " + AudioBackEndNames() + "); the game runs silent");
    } else if (kind->name != kSilentBackEnd) {
        m_backEnd = kind->open(settings, &error);
        if (m_backEnd) {
            m_kind = kind->name;
        } else {
            Debug::LogWarning("No sound: the audio device did not open (" + error +
                              "); the game runs silent");
        }
    }
    if (!m_backEnd) {
        m_backEnd = std::make_unique<detail::SilentBackEnd>();
    }
}

// Defined here because the header only declares AudioBackEnd, and unique_ptr needs the complete
// type to delete it.
AudioModule::~AudioModule() = default;

std::vector<PlayedSound> AudioModule::TakePlays() {
    std::vector<PlayedSound> taken(std::make_move_iterator(m_plays.begin()),
                                   std::make_move_iterator(m_plays.end()));
    m_plays.clear();
    return taken;
}

std::optional<float> AudioModule::PlayingVolume(const AudioSource& source) const {
    if (!VoicePlays(source)) {
        return std::nullopt;
    }
    return source.m_sentGain;
}

// Inline: the update asks it of every playing source each frame.
inline float AudioModule::Gain(const AudioSource& source, bool heard, glm::vec3 listener) const {
    if (m_muted) {
        return 0.0f;
    }
    if (!source.m_spatial || !heard) {
        return source.m_volume;
    }
    const glm::vec3 offset = source.transform().position() - listener;
    const float squared = glm::dot(offset, offset);
    // Near enough plays at full volume and too far is silent, with no square root taken (a
    // distance that is not a number plays at full volume, as Attenuation has it).
    const float near = source.m_minDistance, far = source.m_maxDistance;
    if (!(squared > near * near)) {
        return source.m_volume;
    }
    if (squared > far * far) {
        return 0.0f;
    }
    return source.m_volume * Attenuation(std::sqrt(squared), near, far);
}

void AudioModule::AfterUpdate() {
    AudioListener* listener = nullptr;
    m_listeners.ForEach([&listener](AudioListener& l) {
        if (listener == nullptr) {
            listener = &l;
        }
    });
    const glm::vec3 hearing = listener ? listener->transform().position() : glm::vec3(0.0f);
    m_ended.clear();
    m_gainChanges.clear();
    m_backEnd->CollectEnded(m_ended);
    std::sort(m_ended.begin(), m_ended.end());
    m_sources.ForEach([&](AudioSource& source) {
        if (!source.m_startPending && source.m_voice == 0) {
            return;  // idle sources cost no distance
        }
        const float gain = Gain(source, listener != nullptr, hearing);
        if (source.m_startPending) {
            source.m_startPending = false;
            // The clip may have gone since Play; then nothing starts.
            if (source.m_clip) {
                m_clips.Restore(*source.m_clip);
                source.m_voice = m_backEnd->Start(*source.m_clip, gain, source.m_loop);
                source.m_sentGain = gain;
                if (source.m_voice != 0) {
                    Record(source, gain);
                }
            }
        } else if (!m_ended.empty() &&
                   std::binary_search(m_ended.begin(), m_ended.end(), source.m_voice)) {
            Cut(source);
        } else if (gain != source.m_sentGain) {
            m_gainChanges.push_back({source.m_voice, gain});
            source.m_sentGain = gain;
        }
    });
    if (!m_gainChanges.empty()) {
        m_backEnd->SetGains(m_gainChanges);
    }
}

void AudioModule::LowMemory() {
    std::unordered_set<const AudioClip*> playing;
    m_sources.ForEach([&](AudioSource& source) {
        if (source.m_clip && (source.m_startPending || VoicePlays(source))) {
            playing.insert(source.m_clip.get());
        }
    });
    const std::vector<AudioClip*> dropped =
        m_clips.DropGenerated([&](const AudioClip& clip) { return playing.contains(&clip); });
    for (const AudioClip* clip : dropped) {
        m_backEnd->Forget(*clip);
    }
    Debug::Log("Audio: dropped " + std::to_string(dropped.size()) +
               " generated sounds, made again when played");
}

void AudioModule::Cut(AudioSource& source) {
    source.m_startPending = false;
    if (source.m_voice != 0) {
        m_backEnd->Stop(source.m_voice);
        source.m_voice = 0;
    }
}

bool AudioModule::VoicePlays(const AudioSource& source) const {
    return source.m_voice != 0 && m_backEnd->IsPlaying(source.m_voice);
}

void AudioModule::Record(const AudioSource& source, float gain) {
    // Without this exit a limit of 0 would pass the size test below and pop from an empty deque.
    if (m_playsKept == 0) {
        return;
    }
    if (m_plays.size() >= m_playsKept) {
        m_plays.pop_front();
    }
    m_plays.push_back(PlayedSound{source.m_clip->name(), source.name(), gain, source.m_loop,
                                  Time::unscaledTimeAsDouble()});
}

}  // namespace engine::audio
