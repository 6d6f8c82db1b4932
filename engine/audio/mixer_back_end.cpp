// The SDL_mixer back end. Each clip is turned into the device's format once
// (SDL_mixer converts a WAV image in memory) and kept for the run; each voice
// is one mixer channel, and more channels are made when all are busy.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_back_end_local.h"
#include "engine/core/log.h"

namespace engine::audio::detail {
namespace {

// Enough for a crowded scene; past this a sound is dropped rather than the
// mixer growing without end.
constexpr int kMostChannels = 256;

void Put(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// A canonical 16-bit PCM WAV image of the clip.
std::vector<unsigned char> WavImage(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto frequency = static_cast<std::uint32_t>(clip.frequency());
    std::vector<unsigned char> wav(44 + dataBytes);
    std::memcpy(&wav[0], "RIFF", 4);
    Put(wav, 4, 36 + dataBytes, 4);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    Put(wav, 16, 16, 4);  // format chunk size
    Put(wav, 20, 1, 2);   // integer PCM
    Put(wav, 22, channels, 2);
    Put(wav, 24, frequency, 4);
    Put(wav, 28, frequency * channels * 2, 4);  // bytes per second
    Put(wav, 32, channels * 2, 2);              // bytes per frame
    Put(wav, 34, 16, 2);                        // bits per sample
    std::memcpy(&wav[36], "data", 4);
    Put(wav, 40, dataBytes, 4);
    std::size_t at = 44;
    for (std::int16_t sample : clip.samples()) {
        Put(wav, at, static_cast<std::uint16_t>(sample), 2);
        at += 2;
    }
    return wav;
}

int MixerVolume(float gain) {
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

class MixerBackEnd final : public AudioBackEnd {
public:
    explicit MixerBackEnd(int channels) : m_channelVoice(static_cast<std::size_t>(channels), 0) {}

    ~MixerBackEnd() override {
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : m_chunks) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId Start(const AudioClip& clip, float gain, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (chunk == nullptr) {
            return 0;
        }
        const int channel = FreeChannel();
        if (channel < 0) {
            return 0;
        }
        // Set before playing, so the first samples are already at the right volume.
        Mix_Volume(channel, MixerVolume(gain));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Debug::LogWarning("Sound \"" + clip.name() + "\" did not play: " + Mix_GetError());
            return 0;
        }
        const VoiceId voice = m_nextVoice++;
        m_channelVoice[static_cast<std::size_t>(channel)] = voice;
        m_voiceChannel[voice] = channel;
        return voice;
    }

    void SetGains(const std::vector<GainChange>& changes) override {
        for (const GainChange& change : changes) {
            if (const int channel = ChannelOf(change.voice); channel >= 0) {
                Mix_Volume(channel, MixerVolume(change.gain));
            }
        }
    }

    void Stop(VoiceId voice) override {
        if (const int channel = ChannelOf(voice); channel >= 0) {
            Mix_HaltChannel(channel);
            m_channelVoice[static_cast<std::size_t>(channel)] = 0;
        }
        m_voiceChannel.erase(voice);
    }

    bool IsPlaying(VoiceId voice) const override {
        const int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void Forget(const AudioClip& clip) override {
        if (auto found = m_chunks.find(clip.GetInstanceID()); found != m_chunks.end()) {
            Mix_FreeChunk(found->second);
            m_chunks.erase(found);
        }
    }

    void CollectEnded(std::vector<VoiceId>& ended) override {
        for (const auto& [voice, channel] : m_voiceChannel) {
            if (m_channelVoice[static_cast<std::size_t>(channel)] != voice ||
                Mix_Playing(channel) == 0) {
                ended.push_back(voice);
            }
        }
    }

private:
    // The voice's channel while the channel still belongs to it; else -1.
    int ChannelOf(VoiceId voice) const {
        auto found = m_voiceChannel.find(voice);
        if (found == m_voiceChannel.end() ||
            m_channelVoice[static_cast<std::size_t>(found->second)] != voice) {
            return -1;
        }
        return found->second;
    }

    int FreeChannel() {
        int channel = Mix_GroupAvailable(-1);
        const int count = static_cast<int>(m_channelVoice.size());
        if (channel < 0 && count < kMostChannels) {
            const int grown = Mix_AllocateChannels(std::min(count * 2, kMostChannels));
            m_channelVoice.resize(static_cast<std::size_t>(grown), 0);
            channel = Mix_GroupAvailable(-1);
        }
        if (channel >= 0) {
            // A voice that ended on its own leaves its channel behind.
            if (VoiceId old = m_channelVoice[static_cast<std::size_t>(channel)]; old != 0) {
                m_voiceChannel.erase(old);
                m_channelVoice[static_cast<std::size_t>(channel)] = 0;
            }
        }
        return channel;
    }

    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        if (auto found = m_chunks.find(clip.GetInstanceID()); found != m_chunks.end()) {
            return found->second;
        }
        const std::vector<unsigned char> wav = WavImage(clip);
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (chunk == nullptr) {
            Debug::LogWarning("Sound \"" + clip.name() + "\" cannot be played: " + Mix_GetError());
            return nullptr;
        }
        m_chunks.emplace(clip.GetInstanceID(), chunk);
        return chunk;
    }

    std::vector<VoiceId> m_channelVoice;  // by channel; 0 when free
    std::unordered_map<VoiceId, int> m_voiceChannel;
    std::unordered_map<ObjectId, Mix_Chunk*> m_chunks;  // a clip's samples never change
    VoiceId m_nextVoice = 1;
};

}  // namespace

std::unique_ptr<AudioBackEnd> OpenMixerBackEnd(const AudioSettings& settings, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, 2, settings.bufferFrames) != 0) {
        *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels =
        Mix_AllocateChannels(std::max(1, std::min(settings.voices, kMostChannels)));
    return std::make_unique<MixerBackEnd>(channels);
}

}  // namespace engine::audio::detail
