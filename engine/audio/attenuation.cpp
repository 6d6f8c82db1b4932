#include "engine/audio/attenuation.h"

#include "engine/core/assert.h"

namespace engine::audio {

float Attenuation(float distance, float minDistance, float maxDistance) {
    KESTROVA_ASSERT(minDistance > 0.0f && minDistance <= maxDistance,
                    "attenuation needs 0 < minDistance <= maxDistance");
    if (!(distance > minDistance)) {  // also a distance that is not a number
        return 1.0f;
    }
    if (distance > maxDistance) {
        return 0.0f;
    }
    return minDistance / distance;
}

}  // namespace engine::audio
