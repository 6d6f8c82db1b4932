#pragma once
// How the bot works the movement and attack keys to reach a creature and bite it, from what a
// player sees: where their animal is, which way it faces, where the prey is.

#include <glm/glm.hpp>
#include <optional>

namespace app {

struct HuntSettings {
    float biteDistance = 2.5f;    // metres between the animal and its prey when a bite can land
    float aimTolerance = 10.0f;   // degrees off the prey the animal may face without turning
    float walkCone = 60.0f;       // farther off than this, it turns on the spot first
    float closeDistance = 15.0f;  // this near, a wide turn at a run would circle the prey, so
    float closeCone = 20.0f;      // it turns on the spot when farther off than this
    float runDistance = 1.5f;     // beyond this it runs: fleeing prey outpaces a walk
};

struct HuntKeys {
    bool forward = false;
    bool left = false;
    bool right = false;
    bool run = false;
    bool attack = false;
};

HuntKeys SteerTowards(glm::vec3 position, glm::vec3 forward, glm::vec3 prey,
                      const HuntSettings& settings = {});

// The keys on a hunt that may follow a route: within a bite of the prey the animal turns to the
// prey itself and bites it, wherever the route goes; farther off it makes for the waypoint (or
// the prey, without one) and never bites at a waypoint.
HuntKeys HuntKeysFor(glm::vec3 position, glm::vec3 forward, glm::vec3 prey,
                     std::optional<glm::vec3> waypoint, const HuntSettings& settings = {});

}  // namespace app
