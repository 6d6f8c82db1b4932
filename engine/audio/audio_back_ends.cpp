#include <algorithm>
#include <array>

#include "engine/audio/audio_back_end_local.h"

namespace engine::audio {
namespace detail {
namespace {

const std::array<AudioBackEndKind, 2> kKinds{{
    {kSilentBackEnd,
     [](const AudioSettings&, std::string*) -> std::unique_ptr<AudioBackEnd> {
         return std::make_unique<SilentBackEnd>();
     }},
    {kMixerBackEnd, &OpenMixerBackEnd},
}};

}  // namespace

const AudioBackEndKind* FindAudioBackEnd(std::string_view name) {
    const auto found =
        std::find_if(kKinds.begin(), kKinds.end(),
                     [&](const AudioBackEndKind& kind) { return kind.name == name; });
    return found == kKinds.end() ? nullptr : &*found;
}

}  // namespace detail

std::string AudioBackEndNames() {
    std::string names;
    for (const detail::AudioBackEndKind& kind : detail::kKinds) {
        names += (names.empty() ? "" : ", ") + std::string(kind.name);
    }
    return names;
}

}  // namespace engine::audio
