#pragma once
// The third-person camera: it orbits a target at a distance and never dips
// under the ground. A drag that starts off every widget turns it (any mouse
// button, or a finger that lands on the right half of the screen), and so
// does the right stick; the wheel or a two-finger pinch zooms. A drag that
// starts on a widget belongs to that widget. The menu's showcase uses the same
// rig with a steady turn.
//
// Framing: when `subject` names another animal near the target, the rig pulls
// back and turns towards it so both stay in view; the camera is kept out of
// every body `bodies` lists, and a large animal near the target pushes the
// camera back in proportion to its size.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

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
    float minDistance = 2.5f;      // the zoom's range
    float maxDistance = 16.0f;
};

struct FollowPose {
    glm::vec3 position{0.0f};
    glm::vec3 lookAt{0.0f};
};

// Height of the ground at (x, z), world metres.
using GroundHeight = std::function<float(float x, float z)>;

// A body the camera must stay out of: a sphere round an animal.
struct CameraBody {
    glm::vec3 centre{0.0f};
    float radius = 0.5f;
};

// Turns the rig by degrees, keeping the pitch within its limits.
void Orbit(FollowRig& rig, float yawDegrees, float pitchDegrees);
// Zoom by a factor (below 1 closer), within the rig's range.
void Zoom(FollowRig& rig, float factor);
// Where the camera goes. The ground is sampled under the camera and along the
// line to the target, and the camera is raised over the highest point, so a
// hill between them does not hide the target either.
FollowPose ComputeFollowPose(const FollowRig& rig, glm::vec3 target, float targetYawDegrees,
                             const GroundHeight& ground);
// The camera moved out of every body it would sit in, along the line from the
// body's centre (over its top when that line leads into the ground), and kept
// over the ground.
glm::vec3 KeepOutOfBodies(glm::vec3 camera, const std::vector<CameraBody>& bodies,
                          const GroundHeight& ground, float clearance);

class FollowCamera : public ComponentOf<FollowCamera> {
public:
    Ref<Transform> target;  // none: orbits `focus`
    glm::vec3 focus{0.0f};
    FollowRig rig;
    GroundHeight ground;  // none: flat ground at height 0
    float mouseDegreesPerPixel = 0.2f;
    float stickDegreesPerSecond = 120.0f;
    float zoomPerStep = 0.1f;                // a wheel step's share of the distance
    float autoOrbitDegreesPerSecond = 0.0f;  // the showcase's slow turn
    // The player's settings: the mouse's and the stick's turns are multiplied by the
    // sensitivity, and their up and down turned round when inverted.
    float sensitivity = 1.0f;
    bool invertPitch = false;

    // The animal to keep in view with the target (prey, or an attacker).
    std::function<std::optional<CameraBody>()> subject;
    // The bodies near the target the camera must not enter.
    std::function<std::vector<CameraBody>()> bodies;
    float framingReach = 30.0f;    // metres within which a subject is framed
    float framingPullBack = 2.0f;  // metres the camera pulls back at the least while framing
    float framingSeconds = 0.6f;   // how quickly the rig eases into a framing

    // A brief shake: `strength` metres at first, gone after `seconds`.
    void Shake(float strength, float seconds);
    // The camera's heading over the ground, degrees 0..360 (0 looks along +Z,
    // 90 along +X), and its pitch above the horizontal, as it was last placed.
    float heading() const { return m_heading; }
    float pitch() const { return m_pitch; }
    float distance() const { return m_distance; }  // from the point looked at

protected:
    void LateUpdate() override;

private:
    struct Drag {
        bool active = false;
        glm::vec2 last{0.0f};
    };
    glm::vec2 PointerTurn();
    float PinchZoom();
    void Frame(glm::vec3 point, float targetYaw, float& extraDistance, glm::vec3& lookShift);

    int m_mouseButton = -1;     // the button whose drag orbits, -1 none
    bool m_mouseOwned = false;  // that press landed off every widget
    glm::vec2 m_mouseLast{0.0f};
    std::vector<std::pair<int, Drag>> m_fingers;  // fingers that orbit, by id
    float m_pinchLast = 0.0f;
    float m_framing = 0.0f;  // 0..1: how far into the framing the rig has eased
    float m_framedDistance = 0.0f;
    glm::vec3 m_framedShift{0.0f};
    float m_shakeStrength = 0.0f;
    float m_shakeSeconds = 0.0f;
    float m_shakeLeft = 0.0f;
    float m_heading = 0.0f;
    float m_pitch = 0.0f;
    float m_distance = 0.0f;
};

}  // namespace engine::render
