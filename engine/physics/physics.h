#pragma once
// Queries of the physics world and the contact rules.
//
// Queries see colliders where they were at the last physics step (or the last
// SyncTransforms()); a collider enabled since joins at its current place.
// Without a physics module every query finds nothing.
//
// Every query takes a layer mask (bit n selects layer n) and skips trigger
// colliders unless hitTriggers is set. Results are ordered: hits by distance
// (then by collider id), overlap sets by collider id (creation order).
// Edge cases, the same for every cast:
//   - a direction of zero length, or any NaN argument: nothing is hit;
//   - maxDistance 0 or negative: nothing is hit;
//   - maxDistance infinite: the cast runs kMaxQueryDistance metres;
//   - a cast that starts inside a collider (for a sphere cast: overlapping
//     it) does not hit that collider; starting below a terrain's surface
//     counts as inside it. Other colliders are hit as usual.
//
// Trigger contacts. A pair touches when a trigger collider and another
// collider (trigger or not) overlap after a physics step, and at least one of
// the two belongs to a kinematic or dynamic Rigidbody: static colliders never
// meet each other (give a moving trigger a kinematic Rigidbody). After each fixed
// step's simulation, for the pairs whose state changed or goes on:
// OnTriggerExit for pairs that stopped touching, then OnTriggerEnter for
// pairs that began, then OnTriggerStay for pairs that went on touching, each
// kind ordered by the pair's collider ids; within a pair the collider with
// the lower id's object is told first. A pair that begins to touch gets
// exactly one enter; one that goes on gets one stay per step.
// A collider that is disabled, deactivated or destroyed ends its contacts at
// once, while both sides still exist: OnTriggerExit goes to each side whose
// object is still active and not being destroyed (the survivor).

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kMaxQueryDistance = 100000.0f;

struct RaycastHit {
    glm::vec3 point{0.0f};   // where the cast met the collider (a sphere cast: its surface)
    glm::vec3 normal{0.0f};  // the surface normal there, unit length
    float distance = 0.0f;   // from the origin along the direction, in metres
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
};

class Physics {
public:
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                        bool hitTriggers = false);
    // Every collider the ray meets, once each (its nearest hit), nearest first.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance = kInfinity,
                                              LayerMask layerMask = kAllLayers,
                                              bool hitTriggers = false);
    // The colliders that touch the sphere or hold it inside (a terrain only
    // where the sphere reaches its surface). A negative or NaN radius finds
    // nothing; radius 0 finds the colliders around the point.
    static std::vector<Ref<Collider>> OverlapSphere(glm::vec3 center, float radius,
                                                    LayerMask layerMask = kAllLayers,
                                                    bool hitTriggers = false);
    // A sphere of the radius swept from origin along direction: the first
    // collider it meets. A negative or NaN radius hits nothing.
    static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                           bool hitTriggers = false);

    // Moves the world's colliders to their Transforms now.
    static void SyncTransforms();
};

}  // namespace engine
