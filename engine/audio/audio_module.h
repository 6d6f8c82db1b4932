#pragma once
// The audio module: starts and stops the sources' sounds on a back end, keeps
// world sounds attenuated by their distance to the listener, owns the run's
// clips, and records every sound it starts so tests and tools can see what a
// player would have heard.
//
// Back ends, chosen by name: "silent" plays nothing but keeps time (a sound
// plays for its clip's length), for headless runs; "mixer" plays through
// SDL_mixer on the sound device. When the named back end does not open (no
// sound device, or a name no back end has), the module logs one warning and
// runs silent; it never fails.
//
// Once per frame, after LateUpdate (AfterUpdate), sources whose Play is due
// start, volumes and attenuation reach the sounds that play, and finished
// sounds are let go.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_registry.h"
#include "engine/core/component_registry.h"
#include "engine/core/module.h"

namespace engine::audio {

class AudioSource;
class AudioListener;

// "silent, mixer": the back ends there are, for messages that list the choices.
std::string AudioBackEndNames();

namespace detail {
class AudioBackEnd;
struct GainChange;
}  // namespace detail

inline constexpr std::string_view kSilentBackEnd = "silent";
inline constexpr std::string_view kMixerBackEnd = "mixer";

struct AudioSettings {
    std::string backEnd{kSilentBackEnd};  // a name of AudioBackEndNames()
    // The Mixer device: output frequency in Hz, frames per buffer (latency),
    // and the voices mixed at once before more are made.
    int frequency = 44100;
    int bufferFrames = 1024;
    int voices = 32;
    // Plays the record keeps; older ones are dropped when nobody takes them.
    std::size_t playsKept = 10000;
};

// One started sound.
struct PlayedSound {
    std::string clip;    // the clip's name
    std::string source;  // the source's object name
    float volume = 0;    // as it started: the source's volume, attenuated for world sounds
    bool loop = false;
    double time = 0;  // unscaled engine seconds
};

class AudioModule final : public Module {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Audio;

    explicit AudioModule(AudioSettings settings = {});
    ~AudioModule() override;

    // The back end that plays: "silent" also after a fallback from another.
    std::string_view backEnd() const { return m_kind; }

    ClipRegistry& clips() { return m_clips; }
    ComponentRegistry<AudioSource>& sources() { return m_sources; }
    ComponentRegistry<AudioListener>& listeners() { return m_listeners; }

    // Silences every sound, playing or started later, from the next audio
    // update until unmuted; sources keep their volumes and sounds keep their
    // place, so unmuting brings back what still plays. Sounds started while
    // muted are recorded at volume 0, as they were heard.
    void SetMuted(bool muted) { m_muted = muted; }
    bool muted() const { return m_muted; }

    // The sounds started since the last TakePlays, oldest first.
    const std::deque<PlayedSound>& plays() const { return m_plays; }
    std::vector<PlayedSound> TakePlays();

    // The volume the source's sound plays at now (after attenuation); none
    // when it plays nothing or has not started yet.
    std::optional<float> PlayingVolume(const AudioSource& source) const;

    void AfterUpdate() override;
    // Drops the samples of the generated clips no voice plays; each is made again before it
    // next plays.
    void LowMemory() override;

private:
    friend class AudioSource;

    void Cut(AudioSource& source);  // stops what the source plays or is about to play
    bool VoicePlays(const AudioSource& source) const;
    // heard: there is a listener, at `listener`.
    float Gain(const AudioSource& source, bool heard, glm::vec3 listener) const;
    void Record(const AudioSource& source, float gain);

    std::string_view m_kind = kSilentBackEnd;
    std::size_t m_playsKept;
    std::unique_ptr<detail::AudioBackEnd> m_backEnd;
    ClipRegistry m_clips;
    ComponentRegistry<AudioSource> m_sources;
    ComponentRegistry<AudioListener> m_listeners;
    std::deque<PlayedSound> m_plays;
    // This update's voices that ended, and the gains that changed, for the back end.
    std::vector<std::uint64_t> m_ended;
    std::vector<detail::GainChange> m_gainChanges;
    bool m_muted = false;
};

}  // namespace engine::audio
