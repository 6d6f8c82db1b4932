#include "engine/audio/audio_back_end_local.h"
#include "engine/core/time.h"

namespace engine::audio::detail {

VoiceId SilentBackEnd::Start(const AudioClip& clip, float, bool loop) {
    const VoiceId voice = m_nextVoice++;
    const double endTime = Time::unscaledTimeAsDouble() + clip.length();
    m_voices[voice] = Voice{endTime, loop};
    if (!loop) {
        m_endings.push(Ending{endTime, voice});
    }
    return voice;
}

void SilentBackEnd::SetGains(const std::vector<GainChange>&) {}

void SilentBackEnd::Stop(VoiceId voice) {
    m_voices.erase(voice);
}

bool SilentBackEnd::IsPlaying(VoiceId voice) const {
    auto found = m_voices.find(voice);
    return found != m_voices.end() &&
           (found->second.loop || Time::unscaledTimeAsDouble() < found->second.endTime);
}

void SilentBackEnd::CollectEnded(std::vector<VoiceId>& ended) {
    const double now = Time::unscaledTimeAsDouble();
    while (!m_endings.empty() && !(now < m_endings.top().endTime)) {
        const VoiceId voice = m_endings.top().voice;
        m_endings.pop();
        if (m_voices.contains(voice)) {
            ended.push_back(voice);
        }
    }
}

}  // namespace engine::audio::detail
