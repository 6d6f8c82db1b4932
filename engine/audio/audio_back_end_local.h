#pragma once
// Internals of the audio module: the back ends that turn starts and stops
// into sound (or into nothing). Included by engine/audio sources only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"

namespace engine::audio::detail {

using VoiceId = std::uint64_t;  // 0 is none

class AudioBackEnd {
public:
    virtual ~AudioBackEnd() = default;
    // A voice playing the clip from its start at gain 0..1; 0 when none could start.
    virtual VoiceId Start(const AudioClip& clip, float gain, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // Stops the voice if it still plays and forgets it; unknown voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // The clip's samples are dropped: whatever the back end made of them goes too. No voice
    // plays it.
    virtual void Forget(const AudioClip& clip) { (void)clip; }
};

// Plays nothing, but keeps time: a voice plays for its clip's length of
// unscaled engine time (for ever when it loops).
class SilentBackEnd final : public AudioBackEnd {
public:
    VoiceId Start(const AudioClip& clip, float gain, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Voice {
        double endTime;  // unscaled seconds
        bool loop;
    };
    std::unordered_map<VoiceId, Voice> m_voices;
    VoiceId m_nextVoice = 1;
};

// SDL_mixer on the sound device; null with *error when no device opens.
std::unique_ptr<AudioBackEnd> OpenMixerBackEnd(const AudioSettings& settings, std::string* error);

// A back end by the name the settings give it: its opening is null with *error when it cannot
// play here.
struct AudioBackEndKind {
    std::string_view name;
    std::unique_ptr<AudioBackEnd> (*open)(const AudioSettings& settings, std::string* error);
};
// Null for a name no back end has.
const AudioBackEndKind* FindAudioBackEnd(std::string_view name);

}  // namespace engine::audio::detail
