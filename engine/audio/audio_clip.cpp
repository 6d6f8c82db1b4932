#include "engine/audio/audio_clip.h"

#include "engine/core/assert.h"

namespace engine::audio {

AudioClip::AudioClip(std::string name, int frequency, int channels,
                     std::vector<std::int16_t> samples)
    : Asset(std::move(name)),
      m_frequency(frequency),
      m_channels(channels),
      m_samples(std::move(samples)),
      m_frames(m_samples.size() / static_cast<std::size_t>(channels)) {
    KESTROVA_ASSERT(frequency > 0, "an audio clip needs a positive frequency");
    KESTROVA_ASSERT(channels == 1 || channels == 2, "an audio clip is mono or stereo");
    KESTROVA_ASSERT(m_samples.size() % static_cast<std::size_t>(channels) == 0,
                    "an audio clip holds whole frames");
}

void AudioClip::DropSamples() {
    std::vector<std::int16_t>().swap(m_samples);
    m_resident = false;
}

void AudioClip::RestoreSamples(std::vector<std::int16_t> samples) {
    KESTROVA_ASSERT(samples.size() == m_frames * static_cast<std::size_t>(m_channels),
                    "clip \"" + name() + "\" was made again with another length");
    m_samples = std::move(samples);
    m_resident = true;
}

double AudioClip::length() const {
    // Divides frames, not samples, so stereo isn't counted twice: 88200 stereo samples at 44100 Hz
    // are 44100 frames, 1 second.
    return static_cast<double>(frames()) / m_frequency;
}

}  // namespace engine::audio
