#pragma once
// The third-person camera: it orbits a target at a distance, turned by the
// mouse (while the right button is held) or the right stick, and never dips
// under the ground. The menu's showcase uses the same rig with a steady turn.

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::render {

struct FollowRig {
    float distance = 6.0f;      // metres from the target point
    float targetHeight = 1.2f;  // the point looked at, above the target's origin
    float yaw = 0.0f;           // degrees; 0 looks along the target's forward (+Z)
    float pitch = 18.0f;        // degrees above the horizontal
    float minPitch = -10.0f;
    float maxPitch = 70.0f;
    float groundClearance = 0.4f;  // metres the camera stays above the ground
};

struct FollowPose {
    glm::vec3 position{0.0f};
    glm::vec3 lookAt{0.0f};
};

// Height of the ground at (x, z), world metres.
using GroundHeight = std::function<float(float x, float z)>;

// Turns the rig by degrees, keeping the pitch within its limits.
void Orbit(FollowRig& rig, float yawDegrees, float pitchDegrees);
// Where the camera goes. The ground is sampled under the camera and along the
// line to the target, and the camera is raised over the highest point, so a
// hill between them does not hide the target either.
FollowPose ComputeFollowPose(const FollowRig& rig, glm::vec3 target, float targetYawDegrees,
                             const GroundHeight& ground);

class FollowCamera : public ComponentOf<FollowCamera> {
public:
    Ref<Transform> target;  // none: orbits `focus`
    glm::vec3 focus{0.0f};
    FollowRig rig;
    GroundHeight ground;  // none: flat ground at height 0
    float mouseDegreesPerPixel = 0.2f;
    float stickDegreesPerSecond = 120.0f;
    float autoOrbitDegreesPerSecond = 0.0f;  // the showcase's slow turn
    // The player's settings: the mouse's and the stick's turns are multiplied by the
    // sensitivity, and their up and down turned round when inverted.
    float sensitivity = 1.0f;
    bool invertPitch = false;

protected:
    void LateUpdate() override;
};

}  // namespace engine::render
