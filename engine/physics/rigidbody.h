#pragma once
// How the colliders of an object move in the physics world.
//   Static: placed by the Transform, expected to stay (the same as no Rigidbody).
//   Kinematic: placed by the Transform every step; pushes dynamic bodies but
//     is never pushed (characters, moving triggers: static colliders never
//     report trigger contacts with each other).
//   Dynamic: moved by the simulation (gravity, forces, collisions); after each
//     physics step the object's Transform is set from it. A Transform moved by
//     anyone else teleports the body. It is simulated with the first collider
//     of its object that is not a trigger; further colliders follow the object.
//
// Changing the body type, mass or gravity flag takes effect at the next
// physics step.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode { Force, Impulse };  // Newtons over the next step, or N·s at once

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    Rigidbody() = default;
    // A copy (instantiation) joins the world only when it is enabled itself.
    Rigidbody(const Rigidbody& other);

    BodyType bodyType() const { return m_bodyType; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return m_bodyType == BodyType::Kinematic; }
    float mass() const { return m_mass; }
    void SetMass(float mass);  // kilograms; zero or negative asserts
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool on);

    // A dynamic body's velocity (m/s); zero for the others.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    // A dynamic body only; the others ignore it.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    // Enabled on an active object: its colliders move as it says.
    bool inWorld() const { return m_inWorld; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BodyType m_bodyType = BodyType::Dynamic;
    float m_mass = 1.0f;
    bool m_useGravity = true;
    bool m_inWorld = false;
};

}  // namespace engine
