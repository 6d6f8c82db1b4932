#pragma once
// The menu's click sounds and background music, through two audio sources at
// the volumes the player stored. Every menu button plays its click through the
// registered instance; the settings window sets the two sources' volumes while
// the sliders move.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class SoundManager : public engine::ComponentOf<SoundManager> {
public:
    // A position in ButtonSounds.
    enum Audio : int { play = 0, other = 1 };

    struct Sounds {
        Audio SoundsType = play;  // not consulted: the position in the list decides
        engine::Ref<engine::audio::AudioClip> audio;
    };

    engine::Ref<engine::audio::AudioSource> audiosource;  // clicks
    std::vector<Sounds> ButtonSounds;                     // ordered by Audio value
    std::vector<Sounds> BackGroundSounds;
    engine::Ref<engine::audio::AudioSource> Music;

    // The first live manager created; a later one stays unregistered.
    inline static engine::Ref<SoundManager> Instence;

    // Plays ButtonSounds[voice] from its start, cutting the click before it,
    // at the stored effects volume.
    void Audioclick(int voice);
    // Plays BackGroundSounds[voice] on the music source at the stored music volume.
    void Background(int voice);

protected:
    void Awake() override;
    void Start() override;
};

// The registered manager's click; nothing when the scene has no sound manager.
void PlayClick(SoundManager::Audio voice);

}  // namespace game
