#pragma once
// A sound held in memory as 16-bit PCM, mono or interleaved stereo. Clips are
// assets: whoever makes one owns it (usually the clip registry, for the whole
// run); sources hold them by Ref. The samples never change after creation, so
// a back end may convert and cache a clip once. A clip the registry can make
// again may have its samples dropped while no voice plays it (memory running
// low): it keeps its name, format and length, and the audio module has its
// samples made again, the same, before it next plays.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine::audio {

class AudioClip : public Asset {
public:
    // Frequency in Hz (> 0), channels 1 or 2; samples are interleaved frames.
    AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);

    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    const std::vector<std::int16_t>& samples() const { return m_samples; }  // empty when dropped
    std::size_t frames() const { return m_frames; }
    double length() const;  // seconds

    bool resident() const { return m_resident; }
    void DropSamples();
    // The samples made again; they must be as many as before.
    void RestoreSamples(std::vector<std::int16_t> samples);

private:
    int m_frequency;
    int m_channels;
    std::vector<std::int16_t> m_samples;
    std::size_t m_frames;
    bool m_resident = true;
};

}  // namespace engine::audio
