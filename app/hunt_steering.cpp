#include "app/hunt_steering.h"

#include <cmath>
#include <numbers>

namespace app {

HuntKeys SteerTowards(glm::vec3 position, glm::vec3 forward, glm::vec3 prey,
                      const HuntSettings& settings) {
    HuntKeys keys;
    // The terrain's slopes do not matter for the aim: the animal turns about the vertical.
    const glm::vec2 toPrey{prey.x - position.x, prey.z - position.z};
    const float distance = glm::length(toPrey);
    const float heading = std::atan2(forward.x, forward.z);
    const float bearing = std::atan2(toPrey.x, toPrey.y);
    // The remainder picks the shorter way round: heading 170 and bearing -170 degrees differ by
    // -340, which becomes 20 to the right.
    const float turn = std::remainder(bearing - heading, 2.0f * std::numbers::pi_v<float>) *
                       180.0f / std::numbers::pi_v<float>;  // degrees, right positive
    if (std::abs(turn) > settings.aimTolerance) {
        keys.right = turn > 0.0f;
        keys.left = turn < 0.0f;
    }
    // By default, prey 30 degrees off is walked towards at 20 metres but turned to on the spot at
    // 10.
    const float cone = distance <= settings.closeDistance ? settings.closeCone : settings.walkCone;
    keys.forward = std::abs(turn) <= cone;
    keys.run = keys.forward && distance > settings.runDistance;
    keys.attack = distance <= settings.biteDistance && std::abs(turn) <= settings.walkCone;
    return keys;
}

HuntKeys HuntKeysFor(glm::vec3 position, glm::vec3 forward, glm::vec3 prey,
                     std::optional<glm::vec3> waypoint, const HuntSettings& settings) {
    if (glm::distance(position, prey) <= settings.biteDistance || !waypoint) {
        return SteerTowards(position, forward, prey, settings);
    }
    HuntKeys keys = SteerTowards(position, forward, *waypoint, settings);
    keys.attack = false;
    return keys;
}

}  // namespace app
