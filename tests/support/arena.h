#pragma once
// Ground and bodies for the fighting packages' tests: a terrain of known
// shape and the player's body as the creatures know it (tag "Player", a
// capsule on the player's layer, a kinematic body).

#include <functional>

#include "engine/core/game_object.h"

namespace testing_support {

// A 200 × 200 m terrain at the origin whose height in metres (0..100) is
// ground(x, z).
engine::GameObject& Arena(const std::function<float(float x, float z)>& ground);

// A body with a 2 m capsule (its position is the feet) on `layer`, tagged
// `tag`, with a kinematic Rigidbody.
engine::GameObject& Body(const char* name, glm::vec3 feet, int layer, const char* tag);

}  // namespace testing_support
