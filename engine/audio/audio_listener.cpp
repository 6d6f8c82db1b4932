/*
 * Keeps a listener in the audio module's registry while it is enabled, and does nothing when the
 * engine has no audio module.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"

namespace engine::audio {

void AudioListener::OnEnable() {
    if (AudioModule* audio = Engine::Current().GetModule<AudioModule>()) {
        audio->listeners().Add(*this);
    }
}

void AudioListener::OnDisable() {
    if (AudioModule* audio = Engine::Current().GetModule<AudioModule>()) {
        audio->listeners().Remove(*this);
    }
}

}  // namespace engine::audio
