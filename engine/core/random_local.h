#pragma once
// The run's one random generator. Included by engine/core sources only.

#include <random>

namespace engine::detail {

std::mt19937_64& CurrentRandom();  // the current engine's; asserts without one

}  // namespace engine::detail
