#pragma once
// Internals of the audio module: the back ends that turn starts and stops
// into sound (or into nothing). Included by engine/audio sources only.

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"

namespace engine::audio::detail {

using VoiceId = std::uint64_t;  // 0 is none

struct GainChange {
    VoiceId voice;
    float gain;
};

class AudioBackEnd {
public:
    virtual ~AudioBackEnd() = default;
    // A voice playing the clip from its start at gain 0..1; 0 when none could start.
    virtual VoiceId Start(const AudioClip& clip, float gain, bool loop) = 0;
    // The new gains of playing voices, an update's at once.
    virtual void SetGains(const std::vector<GainChange>& changes) = 0;
    // Stops the voice if it still plays and forgets it; unknown voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // The clip's samples are dropped: whatever the back end made of them goes too. No voice
    // plays it.
    virtual void Forget(const AudioClip& clip) { (void)clip; }
    // Appends the voices that were started and not stopped but play no more (ended, or lost
    // their channel), so an update asks once rather than once a voice.
    virtual void CollectEnded(std::vector<VoiceId>& ended) = 0;
};

// Plays nothing, but keeps time: a voice plays for its clip's length of
// unscaled engine time (for ever when it loops).
class SilentBackEnd final : public AudioBackEnd {
public:
    VoiceId Start(const AudioClip& clip, float gain, bool loop) override;
    void SetGains(const std::vector<GainChange>& changes) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void CollectEnded(std::vector<VoiceId>& ended) override;

private:
    struct Voice {
        double endTime;  // unscaled seconds
        bool loop;
    };
    struct Ending {
        double endTime;
        VoiceId voice;
        bool operator>(const Ending& other) const { return endTime > other.endTime; }
    };
    std::unordered_map<VoiceId, Voice> m_voices;
    // The voices that do not loop, soonest end first (stopped ones are skipped when reached).
    std::priority_queue<Ending, std::vector<Ending>, std::greater<>> m_endings;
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
