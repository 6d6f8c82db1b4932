/*
 * Plays clips chosen by list position through one source for clicks and one for music, each set to
 * its stored volume. PlayClick reaches the click source through the instance registered in Awake.
 */
#include "game/frontend/sound_manager.h"

#include "engine/core/assert.h"
#include "game/state/global_value.h"

namespace game {
namespace {

const SoundManager::Sounds& Entry(const std::vector<SoundManager::Sounds>& sounds, int voice) {
    // The sign is tested before the cast, since a negative position would become a huge one.
    KESTROVA_ASSERT(voice >= 0 && static_cast<std::size_t>(voice) < sounds.size(),
                    "no sound at that position");
    return sounds[static_cast<std::size_t>(voice)];
}

}  // namespace

void SoundManager::Awake() {
    if (!Instence) {
        Instence = this;
    }
}

void SoundManager::Start() {
    // An unregistered copy may be a bare one, without sources.
    if (Music) {
        Music->SetVolume(GlobalValue::BgVolume());
    }
    if (audiosource) {
        audiosource->SetVolume(GlobalValue::SoundVolume());
    }
}

// Expects audiosource to be set. The volume is read from the store on each click.
void SoundManager::Audioclick(int voice) {
    audiosource->SetClip(Entry(ButtonSounds, voice).audio);
    audiosource->Play();
    audiosource->SetVolume(GlobalValue::SoundVolume());
}

void SoundManager::Background(int voice) {
    Music->SetClip(Entry(BackGroundSounds, voice).audio);
    Music->Play();
    Music->SetVolume(GlobalValue::BgVolume());
}

void PlayClick(SoundManager::Audio voice) {
    if (SoundManager::Instence) {
        SoundManager::Instence->Audioclick(voice);
    }
}

}  // namespace game
