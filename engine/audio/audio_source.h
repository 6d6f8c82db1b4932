#pragma once
// Plays one clip at a time. Play starts the clip from its beginning and cuts
// whatever this source played before; the sound starts in the frame's audio
// update (after LateUpdate), at the volume the source has by then, so a volume
// set right after Play applies to that play. Volume changes reach a playing
// sound in the next audio update.
//
// A world sound (spatial) is attenuated by its distance to the listener (see
// attenuation.h); other sounds (music, clicks) play at their volume as they are.
// Disabling or destroying the source stops its sound. Without an audio module
// nothing plays and isPlaying stays false.

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine::audio {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // The copy has the same settings and plays nothing.
    AudioSource(const AudioSource& other);

    const Ref<AudioClip>& clip() const { return m_clip; }
    void SetClip(Ref<AudioClip> clip) { m_clip = std::move(clip); }  // from the next Play
    float volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1; not a number reads as 0
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }  // from the next Play
    bool spatial() const { return m_spatial; }
    void SetSpatial(bool spatial) { m_spatial = spatial; }
    float minDistance() const { return m_minDistance; }
    float maxDistance() const { return m_maxDistance; }
    // Metres; min at least 0.01, max at least min.
    void SetDistances(float minDistance, float maxDistance);
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }  // plays whenever it is enabled

    // On a disabled source or without a clip: a warning, and nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;

    Ref<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_spatial = false;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    bool m_playOnAwake = false;

    // What plays now, kept by the audio module.
    bool m_startPending = false;
    std::uint64_t m_voice = 0;  // the back end's voice; 0 when none
    float m_sentGain = -1.0f;   // last gain given to the back end
};

}  // namespace engine::audio
