#pragma once
// How loud a world sound is at a distance from the listener: full volume up
// to minDistance, then falling with the inverse of the distance (each doubling
// of the distance halves the gain), and silent beyond maxDistance so that far
// creatures do not add up to a constant murmur.

namespace engine::audio {

// Gain 0..1 for a distance in metres; needs 0 < minDistance <= maxDistance.
float Attenuation(float distance, float minDistance, float maxDistance);

}  // namespace engine::audio
