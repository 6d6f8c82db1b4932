#include "engine/core/random.h"

#include <cmath>

#include "engine/core/random_local.h"

namespace engine {
namespace {

// 53 random bits over [0, 1], both ends included.
double UnitClosed() {
    return static_cast<double>(detail::CurrentRandom()() >> 11) * (1.0 / 9007199254740991.0);
}

// Uniform in [0, bound) without modulo bias.
std::uint64_t Below(std::uint64_t bound) {
    auto& generator = detail::CurrentRandom();
    // The largest multiple of bound that fits; draws at or above it are redrawn. For bound 10 the
    // maximum ends in 5, so the top six values are rejected. bound must not be zero.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t draw;
    do {
        draw = generator();
    } while (draw >= limit);
    return draw % bound;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    detail::CurrentRandom().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first: INT_MIN to INT_MAX spans 4294967295, which overflows an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = UnitClosed();
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    return static_cast<float>(value);
}

float Random::value() {
    return static_cast<float>(UnitClosed());
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        const float length2 = glm::dot(p, p);
        // Points too near the centre are redrawn, since dividing by a length close to zero gives a
        // poor direction or none.
        if (length2 > 1e-6f) {
            return p / std::sqrt(length2);
        }
    }
}

std::uint64_t Random::Peek() {
    auto copy = detail::CurrentRandom();
    return copy();
}

}  // namespace engine
