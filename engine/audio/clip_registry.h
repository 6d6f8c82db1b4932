#pragma once
// The run's audio clips by name, so game code asks for "click/play" rather
// than holding sample data. The registry owns its clips; they live as long as
// the registry (the audio module's, for the whole run).
//
// A generated clip is made the first time it is asked for, so a start-up
// pays nothing for sounds the run never plays.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace engine::audio {

class ClipRegistry {
public:
    // The clip's name is its key; a name is added once.
    AudioClip& Add(std::unique_ptr<AudioClip> clip);
    // `make` returns a clip of that name; it runs on the first Find.
    using Maker = std::function<std::unique_ptr<AudioClip>()>;
    void AddGenerated(std::string name, Maker make);
    // None, with a warning naming it, when no clip has that name.
    Ref<AudioClip> Find(std::string_view name);
    bool Contains(std::string_view name) const;
    std::vector<std::string> Names() const;  // in name order
    std::size_t size() const { return m_clips.size(); }

    // Drops the samples of every generated clip made so far that `inUse` does not claim (a
    // voice plays it); the clips dropped.
    std::vector<AudioClip*> DropGenerated(const std::function<bool(const AudioClip&)>& inUse);
    // A dropped clip's samples, made again by its maker.
    void Restore(AudioClip& clip);

private:
    struct Entry {
        std::unique_ptr<AudioClip> clip;  // null until made
        Maker make;
    };
    std::map<std::string, Entry, std::less<>> m_clips;
};

// The installed audio module's clip of that name; none (with a warning) when
// there is no such clip or no audio module.
Ref<AudioClip> FindClip(std::string_view name);

}  // namespace engine::audio
