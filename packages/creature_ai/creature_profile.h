#pragma once
// What a kind of hunted creature is: how it behaves and its numbers. Profiles
// are data (one per kind, read from the game's content); the AI component
// holds a copy.

#include <optional>
#include <string>
#include <string_view>

namespace creature_ai {

// Grazers wander in herds and run from danger; predators patrol and hunt the
// player; large animals graze and ignore the player until it hurts them, then
// charge it.
enum class Behaviour { Grazer, Predator, Large };

std::string_view BehaviourName(Behaviour behaviour);  // "Grazer", "Predator", "Large"
std::optional<Behaviour> BehaviourFromName(std::string_view name);

// Distances in metres, speeds in m/s, angles in degrees, times in seconds of
// game time.
struct CreatureStats {
    int health = 100;
    float mass = 200.0f;  // kg; a hit's ragdoll force (N·s) over this is the knock-back speed
    float walkSpeed = 1.5f;
    float runSpeed = 7.0f;
    float turnSpeed = 240.0f;  // degrees per second
    float sightRange = 30.0f;
    float fieldOfView = 120.0f;   // the whole cone, centred on the heading
    float hearingRange = 12.0f;   // a noisy player is heard this far, in any direction
    float noiseSpeed = 4.0f;      // a player moving faster than this is noisy (it runs)
    float alertDistance = 15.0f;  // a grazer runs from a player this close
    int attackDamageMin = 5;      // both inclusive
    int attackDamageMax = 10;
    float attackRange = 2.5f;     // from the creature's position to the player's
    float attackWindUp = 0.3f;    // from the start of a bite to the moment it lands
    float attackCooldown = 1.5f;  // from one bite's start to the next
    float leashDistance = 60.0f;  // a chase ends this far from where it began
    float slopeLimit = 35.0f;     // steeper ground is not climbed
    float wanderRadius = 25.0f;   // herds and patrols keep this close to their home
    float fleeTime = 6.0f;        // how long a scared grazer runs at most
    float corpseTime = 30.0f;     // a body stays this long before it fades; never less than 30
    float fadeTime = 2.0f;
    float thinkInterval = 0.25f;  // senses and decisions run this often, not every frame
};

struct CreatureProfile {
    std::string kind;  // the animal kind's name, e.g. "Zebra"
    Behaviour behaviour = Behaviour::Grazer;
    CreatureStats stats;
};

}  // namespace creature_ai
