#include "engine/audio/clip_registry.h"

#include "engine/audio/audio_module.h"
#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::audio {

AudioClip& ClipRegistry::Add(std::unique_ptr<AudioClip> clip) {
    KESTROVA_ASSERT(clip != nullptr, "a null clip added to the clip registry");
    // Copied out first, because the next line moves the clip into its entry.
    std::string name = clip->name();
    auto [where, added] = m_clips.emplace(std::move(name), Entry{std::move(clip), nullptr});
    KESTROVA_ASSERT(added, "two audio clips named \"" + where->first + "\"");
    return *where->second.clip;
}

void ClipRegistry::AddGenerated(std::string name, Maker make) {
    KESTROVA_ASSERT(make != nullptr, "a generated clip needs a maker");
    auto [where, added] = m_clips.emplace(std::move(name), Entry{nullptr, std::move(make)});
    KESTROVA_ASSERT(added, "two audio clips named \"" + where->first + "\"");
}

Ref<AudioClip> ClipRegistry::Find(std::string_view name) {
    auto found = m_clips.find(name);
    if (found == m_clips.end()) {
        Debug::LogWarning("No audio clip named \"" + std::string(name) + "\"");
        return nullptr;
    }
    Entry& entry = found->second;
    // Only entries from AddGenerated can be empty here. The result stays in the entry, so later
    // calls skip the maker and refer to the same clip.
    if (!entry.clip) {
        entry.clip = entry.make();
        KESTROVA_ASSERT(entry.clip != nullptr && entry.clip->name() == found->first,
                        "the maker of clip \"" + found->first + "\" made another");
    }
    return Ref<AudioClip>(*entry.clip);
}

bool ClipRegistry::Contains(std::string_view name) const {
    return m_clips.find(name) != m_clips.end();
}

std::vector<std::string> ClipRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : m_clips) {
        names.push_back(name);
    }
    return names;
}

std::vector<AudioClip*> ClipRegistry::DropGenerated(
    const std::function<bool(const AudioClip&)>& inUse) {
    std::vector<AudioClip*> dropped;
    for (auto& [name, entry] : m_clips) {
        if (entry.make && entry.clip && entry.clip->resident() && !inUse(*entry.clip)) {
            entry.clip->DropSamples();
            dropped.push_back(entry.clip.get());
        }
    }
    return dropped;
}

void ClipRegistry::Restore(AudioClip& clip) {
    auto found = m_clips.find(clip.name());
    if (clip.resident() || found == m_clips.end() || found->second.clip.get() != &clip) {
        return;
    }
    std::unique_ptr<AudioClip> made = found->second.make();
    KESTROVA_ASSERT(made != nullptr, "the maker of clip \"" + clip.name() + "\" made none");
    std::vector<std::int16_t> samples = made->samples();
    clip.RestoreSamples(std::move(samples));
}

Ref<AudioClip> FindClip(std::string_view name) {
    AudioModule* audio = Engine::Current().GetModule<AudioModule>();
    if (audio == nullptr) {
        Debug::LogWarning("No audio clip named \"" + std::string(name) +
                          "\": the audio module is not installed");
        return nullptr;
    }
    return audio->clips().Find(name);
}

}  // namespace engine::audio
