#pragma once
// The small synthesiser behind the game's generated sounds: tones (a waveform
// with a pitch glide, vibrato and tremolo), filtered noise, and one envelope
// shape for both, mixed into a buffer of a fixed length and turned into a clip.
// The same recipe and seed always give the same samples.
//
// Envelope of every layer: a linear rise over `attack`, an exponential fall
// with time constant `decay` (0: none), and a linear fade over `release` at
// the layer's end. Times are seconds from the start of the sound.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

// Mono at this rate is plenty for these sounds and halves the work.
inline constexpr int kSoundFrequency = 22050;

enum class Wave { Sine, Triangle, Saw, Square };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float release = 0.01f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;  // reached at the end by an exponential glide
    float start = 0.0f;
    float duration = 0.5f;
    float level = 0.5f;
    Envelope envelope = {};
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;  // 0..1 of the level
};

// White noise through a band: a high-pass at lowHz (0: none) and a low-pass
// at highHz.
struct Noise {
    float start = 0.0f;
    float duration = 0.5f;
    float level = 0.5f;
    float lowHz = 0.0f;
    float highHz = 4000.0f;
    Envelope envelope = {};
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;
};

class Synth {
public:
    // A silent buffer of that many seconds; the seed drives the noise.
    Synth(float seconds, std::uint32_t seed);

    // Layers are clipped to the buffer.
    void Add(const Tone& tone);
    void Add(const Noise& noise);

    const std::vector<float>& samples() const { return m_samples; }

    // The mix scaled so that its peak is `peak` of full scale (a silent mix
    // stays silent), as 16-bit PCM.
    std::unique_ptr<engine::audio::AudioClip> Finish(std::string name, float peak = 0.8f) const;
    // The same for a clip that loops: a clip of loopSeconds, onto whose start
    // what the buffer holds past loopSeconds is cross-faded, so the loop joins
    // without a click. The buffer should run a little past loopSeconds.
    std::unique_ptr<engine::audio::AudioClip> FinishLoop(std::string name, float loopSeconds,
                                                         float peak = 0.8f) const;

private:
    static std::unique_ptr<engine::audio::AudioClip> Scaled(std::string name,
                                                            const std::vector<float>& samples,
                                                            float peak);
    template <class Shape>
    void AddTone(const Tone& tone, Shape wave);

    std::vector<float> m_samples;
    std::uint32_t m_noiseState;
};

// Equal-tempered pitch: 440 Hz at note 69 (MIDI numbering).
float NoteHz(int note);

}  // namespace content
