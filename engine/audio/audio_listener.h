#pragma once
// The ears of the world: world sounds are attenuated by their distance to the
// first enabled listener (usually on the camera). Without one, world sounds
// play at their own volume.

#include "engine/core/component.h"

namespace engine::audio {

class AudioListener : public ComponentOf<AudioListener> {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::audio
