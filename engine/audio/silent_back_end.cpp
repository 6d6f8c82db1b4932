/*
 * Times voices without producing sound: Start stores when a clip would end on the unscaled clock,
 * and IsPlaying compares that with the present.
 */
#include "engine/audio/audio_back_end_local.h"
#include "engine/core/time.h"

namespace engine::audio::detail {

VoiceId SilentBackEnd::Start(const AudioClip& clip, float, bool loop) {
    const VoiceId voice = m_nextVoice++;
    // A 2-second clip started at 10.0 counts as playing until 12.0; a looping one, until Stop
    // erases it.
    m_voices[voice] = Voice{Time::unscaledTimeAsDouble() + clip.length(), loop};
    return voice;
}

void SilentBackEnd::SetGain(VoiceId, float) {}

void SilentBackEnd::Stop(VoiceId voice) {
    m_voices.erase(voice);
}

bool SilentBackEnd::IsPlaying(VoiceId voice) const {
    auto found = m_voices.find(voice);
    return found != m_voices.end() &&
           (found->second.loop || Time::unscaledTimeAsDouble() < found->second.endTime);
}

}  // namespace engine::audio::detail
