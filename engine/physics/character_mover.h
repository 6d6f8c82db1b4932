#pragma once
// A kinematic character on the ground: the capsule of its object walks or
// runs over the active terrain, turns, falls under gravity and keeps to the
// ground. Ground comes from sampling the terrain, never from rays, so a
// character cannot fall through it whatever the frame time: after every move
// its feet are at or above the ground, and it stays within the terrain's
// bounds (inset by the capsule's radius).
//
// The object's position is the capsule's foot point minus the capsule's
// centre offset: with centre (0, height / 2, 0) it is the feet. The object
// needs a CapsuleCollider (a Rigidbody set to kinematic keeps the physics
// world from pushing it); without one the mover uses radius 0.5, height 2.
//
// Climbing: ground steeper than slopeLimit may be climbed only up to
// stepOffset above the last walkable ground the character stood on; a move
// further up such ground is refused (the character stops there). Walking
// down steep ground is allowed.
//
// Other characters: the bodies on settings.pushedBy push the character out
// of them along the ground (engine/physics/separation.h), as its physics
// queries see them (at the last physics step, a frame behind at most).

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/physics/physics.h"

namespace engine {

class CapsuleCollider;
class Terrain;

struct CharacterMoverSettings {
    float walkSpeed = 2.0f;           // m/s
    float runSpeed = 6.0f;            // m/s
    float turnSpeed = 180.0f;         // degrees per second at full turn input
    float gravity = -9.81f;           // m/s², along y
    float slopeLimit = 45.0f;         // degrees
    float stepOffset = 0.3f;          // metres
    float groundSnapDistance = 0.5f;  // ground this far below the feet pulls them down
    float maxStepLength = 0.25f;      // metres one sub-step moves at most
    // Other characters' bodies (enabled capsules and spheres on these layers, not triggers)
    // push the character out along the ground after each move, as far as its climbing rule
    // lets it step: it never stands inside one. None by default.
    LayerMask pushedBy = 0;

    // The climbing rule for one sub-step onto ground groundHeight high and steepness degrees
    // steep, from feet at feetHeight whose last walkable ground was walkableHeight high.
    bool RefusesStep(float groundHeight, float steepness, float feetHeight,
                     float walkableHeight) const {
        return RefusesClimb(groundHeight, steepness > slopeLimit, feetHeight, walkableHeight);
    }
    // The same rule for ground already known to be steeper than slopeLimit or not.
    bool RefusesClimb(float groundHeight, bool steep, float feetHeight,
                      float walkableHeight) const {
        return steep && groundHeight > feetHeight && groundHeight - walkableHeight > stepOffset;
    }
    // The same climbing rule and sub-step: what a route worked out for one holds for the other
    // (speeds and pushes aside).
    bool SameClimbing(const CharacterMoverSettings& other) const {
        return slopeLimit == other.slopeLimit && stepOffset == other.stepOffset &&
               maxStepLength == other.maxStepLength;
    }
    bool operator==(const CharacterMoverSettings&) const = default;
};

class CharacterMover : public ComponentOf<CharacterMover> {
public:
    CharacterMoverSettings settings;

    // One move over deltaTime seconds: forward and turn are inputs in -1..1
    // (clamped; positive turn turns right), run picks the run speed. A
    // deltaTime of zero or less only keeps the feet on the ground.
    void Move(float forward, float turn, bool run, float deltaTime);

    bool isGrounded() const { return m_grounded; }
    glm::vec3 velocity() const { return m_velocity; }  // of the last move, m/s
    // The terrain walked on: the given one, else the active terrain.
    void SetTerrain(Terrain* terrain);

private:
    struct Capsule {
        float radius;
        float footOffset;  // from the object's position down to the feet (negative below)
    };
    Capsule Shape();
    Terrain* Ground();
    // The move along the ground out of the bodies the capsule, moved by `moved`, overlaps.
    glm::vec2 PushFromBodies(glm::vec3 moved, glm::vec3 heading);

    Ref<Terrain> m_terrain;
    Ref<CapsuleCollider> m_capsule;
    bool m_grounded = false;
    bool m_hasWalkable = false;
    float m_walkableHeight = 0.0f;  // foot height on the last walkable ground
    float m_verticalSpeed = 0.0f;
    glm::vec3 m_velocity{0.0f};
    // The cosine of settings.slopeLimit, worked out again when the limit changes.
    std::optional<float> m_slopeLimitSeen;
    float m_slopeLimitCosine = 0.0f;
};

}  // namespace engine
