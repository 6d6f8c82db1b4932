#include "content/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/assert.h"

namespace content {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kSampleTime = 1.0f / kSoundFrequency;

// A sine table with linear interpolation: start-up builds dozens of seconds
// of sound, and std::sin per sample would be most of that time.
constexpr int kTableSize = 4096;
std::array<float, kTableSize + 1> MakeSineTable() {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) {
        t[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kTableSize);
    }
    return t;
}
const std::array<float, kTableSize + 1> kSineTable = MakeSineTable();

// phase in cycles, 0..1
float Sine(float phase) {
    const float at = phase * kTableSize;
    const int i = std::min(static_cast<int>(at), kTableSize - 1);
    const float frac = at - static_cast<float>(i);
    const auto& t = kSineTable;
    return t[static_cast<std::size_t>(i)] +
           frac * (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]);
}

// One cycle of each waveform, phase in cycles 0..1.
float TriangleWave(float phase) {
    return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
}
float SawWave(float phase) {
    return 2.0f * phase - 1.0f;
}
float SquareWave(float phase) {
    return phase < 0.5f ? 1.0f : -1.0f;
}

// Moves a phase in cycles on by step, kept in 0..1.
float Advance(float phase, float step) {
    phase += step;
    return phase >= 1.0f ? phase - std::floor(phase) : phase;
}

// The envelope's level at t seconds into a layer of that duration.
class EnvelopeWalk {
public:
    // `from`: the first time asked for (later than 0 when the layer starts before the buffer).
    EnvelopeWalk(const Envelope& e, float duration, float from)
        : m_envelope(e),
          m_duration(duration),
          m_decayStep(e.decay > 0.0f ? std::exp(-kSampleTime / e.decay) : 1.0f),
          m_decayLevel(e.decay > 0.0f ? std::exp(-from / e.decay) : 1.0f) {}

    float Next(float t) {
        float level = m_decayLevel;
        m_decayLevel *= m_decayStep;
        if (t < m_envelope.attack) {
            level *= t / m_envelope.attack;
        }
        const float left = m_duration - t;
        if (left < m_envelope.release) {
            level *= std::max(0.0f, left / m_envelope.release);
        }
        return level;
    }

private:
    Envelope m_envelope;
    float m_duration;
    float m_decayStep;
    float m_decayLevel;
};

// A level that swings between 1 - depth and 1 at hz; 1 when hz is 0.
class TremoloWalk {
public:
    TremoloWalk(float hz, float depth) : m_step(hz * kSampleTime), m_depth(depth) {}
    float Next() {
        if (m_step <= 0.0f) {
            return 1.0f;
        }
        const float level = 1.0f - m_depth * 0.5f * (1.0f + Sine(m_phase));
        m_phase = Advance(m_phase, m_step);
        return level;
    }

private:
    float m_step;
    float m_depth;
    float m_phase = 0.0f;
};

// The sample range [first, last) a layer covers inside a buffer of `size`.
struct Span {
    std::size_t first, last;
};
Span SpanOf(float start, float duration, std::size_t size) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kSoundFrequency);
    const auto last = static_cast<std::size_t>(std::max(0.0f, start + duration) * kSoundFrequency);
    return {std::min(first, size), std::min(last, size)};
}

float OnePole(float hz) {
    return 1.0f - std::exp(-kTwoPi * hz * kSampleTime);
}

}  // namespace

Synth::Synth(float seconds, std::uint32_t seed)
    : m_samples(static_cast<std::size_t>(std::max(0.0f, seconds) * kSoundFrequency), 0.0f),
      m_noiseState(seed == 0 ? 0x9e3779b9u : seed) {}

void Synth::Add(const Tone& tone) {
    // The waveform is chosen once, outside the loop over the samples.
    switch (tone.wave) {
        case Wave::Sine:
            return AddTone(tone, [](float phase) { return Sine(phase); });
        case Wave::Triangle:
            return AddTone(tone, [](float phase) { return TriangleWave(phase); });
        case Wave::Saw:
            return AddTone(tone, [](float phase) { return SawWave(phase); });
        case Wave::Square:
            return AddTone(tone, [](float phase) { return SquareWave(phase); });
    }
}

template <class Shape>
void Synth::AddTone(const Tone& tone, Shape wave) {
    KESTROVA_ASSERT(tone.startHz > 0 && tone.endHz > 0 && tone.duration > 0,
                    "a tone needs positive pitches and a duration");
    const Span span = SpanOf(tone.start, tone.duration, m_samples.size());
    const float from = static_cast<float>(span.first) * kSampleTime - tone.start;
    EnvelopeWalk envelope(tone.envelope, tone.duration, from);
    // The exponential glide as a per-sample factor on the frequency.
    const float glide =
        std::pow(tone.endHz / tone.startHz, 1.0f / (tone.duration * kSoundFrequency));
    TremoloWalk tremolo(tone.tremoloHz, tone.tremoloDepth);
    const float vibratoStep = tone.vibratoHz * kSampleTime;
    float hz = tone.startHz * std::pow(glide, from * kSoundFrequency);
    float phase = 0.0f;
    float vibratoPhase = 0.0f;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const float t = from + static_cast<float>(i - span.first) * kSampleTime;
        float step = hz * kSampleTime;
        if (vibratoStep > 0.0f) {
            step *= 1.0f + tone.vibratoDepth * Sine(vibratoPhase);
            vibratoPhase = Advance(vibratoPhase, vibratoStep);
        }
        phase = Advance(phase, step);
        m_samples[i] += tone.level * envelope.Next(t) * tremolo.Next() * wave(phase);
        hz *= glide;
    }
}

void Synth::Add(const Noise& noise) {
    const Span span = SpanOf(noise.start, noise.duration, m_samples.size());
    const float from = static_cast<float>(span.first) * kSampleTime - noise.start;
    EnvelopeWalk envelope(noise.envelope, noise.duration, from);
    const float lowPass = OnePole(noise.highHz);
    const float highPass = noise.lowHz > 0.0f ? OnePole(noise.lowHz) : 0.0f;
    TremoloWalk tremolo(noise.tremoloHz, noise.tremoloDepth);
    float low = 0.0f, lowest = 0.0f;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const float t = from + static_cast<float>(i - span.first) * kSampleTime;
        // xorshift32: cheap, and the same on every machine.
        m_noiseState ^= m_noiseState << 13;
        m_noiseState ^= m_noiseState >> 17;
        m_noiseState ^= m_noiseState << 5;
        const float white = static_cast<float>(m_noiseState) * (2.0f / 4294967296.0f) - 1.0f;
        low += lowPass * (white - low);
        lowest += highPass * (low - lowest);
        m_samples[i] += noise.level * envelope.Next(t) * tremolo.Next() * (low - lowest);
    }
}

std::unique_ptr<engine::audio::AudioClip> Synth::Finish(std::string name, float peak) const {
    return Scaled(std::move(name), m_samples, peak);
}

std::unique_ptr<engine::audio::AudioClip> Synth::FinishLoop(std::string name, float loopSeconds,
                                                            float peak) const {
    const auto length =
        std::min(m_samples.size(), static_cast<std::size_t>(loopSeconds * kSoundFrequency));
    std::vector<float> loop(m_samples.begin(),
                            m_samples.begin() + static_cast<std::ptrdiff_t>(length));
    // The tail fades out over the loop's start while the start fades in, so
    // the last sample of the loop leads into the first as into the tail.
    const std::size_t fade = std::min(m_samples.size() - length, length);
    for (std::size_t i = 0; i < fade; ++i) {
        const float in = static_cast<float>(i) / static_cast<float>(fade);
        loop[i] = loop[i] * in + m_samples[length + i] * (1.0f - in);
    }
    return Scaled(std::move(name), loop, peak);
}

std::unique_ptr<engine::audio::AudioClip> Synth::Scaled(std::string name,
                                                        const std::vector<float>& samples,
                                                        float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    const float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [scale](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -32767.0f, 32767.0f)));
    });
    return std::make_unique<engine::audio::AudioClip>(std::move(name), kSoundFrequency, 1,
                                                      std::move(pcm));
}

float NoteHz(int note) {
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

}  // namespace content
