#pragma once
// The one random generator of the engine context, seeded from the settings
// (--seed). The same seed and the same calls give the same numbers on every
// machine (the mapping to ranges is our own, not the standard library's).

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive], both ends reachable; the order may be reversed.
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    // The next 64 bits the generator would give, without taking them: two runs whose
    // generators agree here have drawn alike (a replay compares runs by it).
    static std::uint64_t Peek();
};

}  // namespace engine
