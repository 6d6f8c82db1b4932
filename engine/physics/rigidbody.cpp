/*
 * Turns changes of a body's settings into rebuilds of its object in the physics world, and passes
 * velocity and forces straight to the live Bullet body. The setters store the new value before
 * they rebuild, because the rebuild is handed only the game object. No Bullet pointer is kept: the
 * body is looked up on each call, so a rebuild leaves none behind.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_local.h"

namespace engine {
namespace {

// Without a physics module or on an inactive object the new setting is only stored; OnEnable
// rebuilds later.
void Rebuild(Rigidbody& rigidbody) {
    PhysicsModule* physics = PhysicsModule::Current();
    if (physics != nullptr && rigidbody.gameObject().activeInHierarchy()) {
        physics->world().RebuildObject(rigidbody.gameObject());
    }
}

btRigidBody* BodyOf(const Rigidbody& rigidbody) {
    PhysicsModule* physics = PhysicsModule::Current();
    return physics ? physics->world().DynamicBodyOf(rigidbody.gameObject()) : nullptr;
}

}  // namespace

// m_inWorld is left out and starts false, even when the source is in the world.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf(other),
      m_bodyType(other.m_bodyType),
      m_mass(other.m_mass),
      m_useGravity(other.m_useGravity) {}

void Rigidbody::SetBodyType(BodyType type) {
    if (m_bodyType != type) {
        m_bodyType = type;
        Rebuild(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    KESTROVA_ASSERT(mass > 0.0f, "a body's mass must be positive");
    m_mass = mass;
    Rebuild(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    if (m_useGravity != on) {
        m_useGravity = on;
        Rebuild(*this);
    }
}

glm::vec3 Rigidbody::velocity() const {
    const btRigidBody* body = BodyOf(*this);
    return body ? physics_detail::FromBullet(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (btRigidBody* body = BodyOf(*this)) {
        // A sleeping body would not move with its new velocity, so it is woken first.
        body->activate(true);
        body->setLinearVelocity(physics_detail::ToBullet(velocity));
    }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* body = BodyOf(*this);
    if (body == nullptr) {
        return;
    }
    body->activate(true);
    if (mode == ForceMode::Impulse) {
        // An impulse changes the velocity at once: 10 N·s on 2 kg adds 5 m/s.
        body->applyCentralImpulse(physics_detail::ToBullet(force));
    } else {
        body->applyCentralForce(physics_detail::ToBullet(force));
    }
}

void Rigidbody::OnEnable() {
    m_inWorld = true;
    Rebuild(*this);
}

void Rigidbody::OnDisable() {
    // Cleared first, so inWorld() already answers false during the rebuild.
    m_inWorld = false;
    // A deactivated object's colliders leave the world themselves.
    if (gameObject().activeInHierarchy()) {
        Rebuild(*this);
    }
}

}  // namespace engine
